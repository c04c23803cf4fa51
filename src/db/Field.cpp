/*
 * Reads and writes one field's value on the dataset's current record, converting between the
 * server's text held in a Cell and Qt types. Every getter goes through Current, which fetches the
 * cell from the dataset and turns a zero date in a DATE or DATETIME column into NULL; the bytes
 * are then parsed with the fieldtext functions. Every setter turns its value into text or NULL
 * according to type_ (and decimals_ for DECIMAL columns) and passes it to the dataset through Set,
 * whose result it returns.
 */
#include "db/Field.h"

#include "db/Dataset.h"
#include "db/FieldText.h"

#include <algorithm>
#include <cmath>

using namespace frame;

namespace db {

// Only these four members are set here; column_ keeps its default of -1, so a data field reads as
// unbound through IsBound.
Field::Field(Dataset& dataset, const QString& name, FieldKind kind, FieldType type)
    : dataset_(&dataset), name_(name), kind_(kind), type_(type) {}

bool Field::IsNumeric() const {
    return type_ == FieldType::Integer || type_ == FieldType::Float || type_ == FieldType::Decimal;
}

bool Field::IsDateOrTime() const {
    return type_ == FieldType::Date || type_ == FieldType::DateTime || type_ == FieldType::Time;
}

Cell Field::Current() const {
    Cell c = dataset_->CellOf(*this);
    // Only DATE and DATETIME are checked. IsZeroDate needs at least 10 bytes of zeros and
    // separators, as in "0000-00-00 00:00:00", so a TIME of zeros stays a value.
    if (!c.null && (type_ == FieldType::Date || type_ == FieldType::DateTime) &&
        fieldtext::IsZeroDate(c.data, c.size)) {
        c.null = true;  // the zero date reads as no date
    }
    return c;
}

bool Field::IsNull() const { return Current().null; }

QString Field::AsString() const {
    const Cell c = Current();
    // NULL gives a null QString, which QString::isNull tells apart from an empty text.
    if (c.null) return QString();
    return QString::fromUtf8(c.data, static_cast<qsizetype>(c.size));
}

qint64 Field::AsInteger() const {
    const Cell c = Current();
    return c.null ? 0 : fieldtext::ToInteger(c.data, c.size);
}

double Field::AsFloat() const {
    const Cell c = Current();
    return c.null ? 0.0 : fieldtext::ToFloat(c.data, c.size);
}

Decimal Field::AsDecimal(int places) const {
    const Cell c = Current();
    // With the default places of -1 the rounding is clamped to 0 places.
    if (c.null) return Decimal().Round(std::max(places, 0));
    // Only a Float column takes the double path (FromDoubleText); Integer and Decimal texts are
    // read exactly.
    return fieldtext::ToDecimal(c.data, c.size, type_ == FieldType::Float, places);
}

QDate Field::AsDate() const {
    const Cell c = Current();
    return c.null ? QDate() : fieldtext::ToDate(c.data, c.size);
}

QTime Field::AsTime() const {
    const Cell c = Current();
    if (c.null) return QTime();
    // A DATETIME text holds its time after the 10-byte date and a separator, at offset 11. A
    // shorter text is parsed whole and reads as an invalid time, because its first two digits are
    // not followed by ':'.
    if (type_ == FieldType::DateTime && c.size > 11)
        return fieldtext::ToTime(c.data + 11, c.size - 11);
    return fieldtext::ToTime(c.data, c.size);
}

QDateTime Field::AsDateTime() const {
    const Cell c = Current();
    if (c.null) return QDateTime();
    if (type_ == FieldType::Time) {
        const QTime t = fieldtext::ToTime(c.data, c.size);
        // A TIME is placed on one fixed date; a time that does not parse gives an invalid
        // QDateTime.
        return t.isValid() ? QDateTime(QDate(1899, 12, 30), t) : QDateTime();
    }
    return fieldtext::ToDateTime(c.data, c.size);
}

QByteArray Field::AsBytes() const {
    const Cell c = Current();
    return c.null ? QByteArray() : QByteArray(c.data, static_cast<qsizetype>(c.size));
}

QVariant Field::AsVariant() const {
    // Each As* call below reads the cell again through Current.
    if (IsNull()) return QVariant();
    switch (type_) {
        case FieldType::Integer:
            return QVariant(AsInteger());
        case FieldType::Float:
        case FieldType::Decimal:
            // A DECIMAL is given as a double, so its exact text is not kept in the variant.
            return QVariant(AsFloat());
        case FieldType::Date:
            return QVariant(AsDate());
        case FieldType::DateTime:
            return QVariant(AsDateTime());
        case FieldType::Time:
            return QVariant(AsTime());
        case FieldType::Bytes:
            return QVariant(AsBytes());
        default:
            return QVariant(AsString());
    }
}

bool Field::Set(CellValue value) { return dataset_->SetCell(*this, std::move(value)); }

bool Field::SetString(const QString& value) {
    // A null text always sets NULL. An empty text sets NULL only in number and date or time
    // columns, so a text column stores "".
    if (value.isNull() || (value.isEmpty() && (IsNumeric() || IsDateOrTime()))) return SetNull();
    return Set(value.toUtf8());
}

bool Field::SetInteger(qint64 value) {
    // An integer has no date meaning, so it clears a DATE or DATETIME field; a TIME column is
    // given its digits.
    if (type_ == FieldType::Date || type_ == FieldType::DateTime) return SetNull();
    return Set(fieldtext::FromInteger(value));
}

bool Field::SetFloat(double value) {
    // llround rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (type_ == FieldType::Integer) return SetInteger(static_cast<qint64>(std::llround(value)));
    // A DECIMAL column with known decimals_ gets fixed places (2.5 with 0 places gives "3"); every
    // other case passes -1 for the shortest text.
    return Set(fieldtext::FromFloat(value, type_ == FieldType::Decimal ? decimals_ : -1));
}

bool Field::SetDecimal(const Decimal& value) {
    if (!value.IsValid()) {
        // The value is refused with the dataset's error naming the field, and nothing is written.
        dataset_->SetError(QStringLiteral("Ugyldig tall for feltet ") + name_);
        return false;
    }
    Decimal stored = value;
    // An integer column takes whole numbers; a DECIMAL column is rounded to its scale, e.g. 12.345
    // with 2 decimals becomes "12.35". Other types are written unrounded.
    if (type_ == FieldType::Integer) stored = value.Round(0);
    if (type_ == FieldType::Decimal && decimals_ >= 0) stored = value.Round(decimals_);
    return Set(stored.ToString().toLatin1());
}

bool Field::SetDate(const QDate& value) {
    if (!value.isValid()) return SetNull();
    // A date written to a DATETIME column gets midnight as its time.
    if (type_ == FieldType::DateTime)
        return Set(fieldtext::FromDateTime(QDateTime(value, QTime(0, 0))));
    return Set(fieldtext::FromDate(value));
}

bool Field::SetTime(const QTime& value) {
    if (!value.isValid()) return SetNull();
    // The text is "HH:mm:ss", so milliseconds are not stored.
    return Set(fieldtext::FromTime(value));
}

bool Field::SetDateTime(const QDateTime& value) {
    if (!value.isValid()) return SetNull();
    // DATE and TIME columns keep only the matching part of the value.
    if (type_ == FieldType::Date) return Set(fieldtext::FromDate(value.date()));
    if (type_ == FieldType::Time) return Set(fieldtext::FromTime(value.time()));
    return Set(fieldtext::FromDateTime(value));
}

bool Field::SetBytes(const QByteArray& value) { return Set(value); }

bool Field::SetNull() { return Set(std::nullopt); }

}  // namespace db
