#pragma once
// A UBL document read back with Qt's XML stream reader: every element as its path of
// prefixed names ("Invoice/cac:TaxTotal/cbc:TaxAmount"), its text and attributes, in document
// order. The prefixes are those of the UBL namespaces, whatever the file calls them.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <vector>

namespace testsupport {

class UblDocument {
  public:
    struct Element {
        QString path;
        QString text;
        QMap<QString, QString> attributes;
    };

    explicit UblDocument(const QByteArray& xml) {
        QXmlStreamReader r(xml);
        QStringList path;
        std::vector<size_t> open;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                path << Prefix(r.namespaceUri().toString()) + r.name().toString();
                open.push_back(elements_.size());
                Element e{path.join(QLatin1Char('/')), QString(), {}};
                for (const QXmlStreamAttribute& a : r.attributes())
                    e.attributes.insert(a.name().toString(), a.value().toString());
                elements_.push_back(e);
            } else if (r.isCharacters() && !open.empty()) {
                elements_[open.back()].text += r.text().toString();
            } else if (r.isEndElement()) {
                elements_[open.back()].text = elements_[open.back()].text.trimmed();
                open.pop_back();
                path.removeLast();
            }
        }
        error_ = r.hasError() ? r.errorString() : QString();
        if (!elements_.empty()) root_ = elements_.front().path;
    }

    QString Error() const { return error_; }
    QString Root() const { return root_; }
    const std::vector<Element>& Elements() const { return elements_; }

    // The elements at `path` below the root ("cac:TaxTotal/cbc:TaxAmount").
    std::vector<Element> All(const QString& path) const {
        std::vector<Element> found;
        const QString full = root_ + QLatin1Char('/') + path;
        for (const Element& e : elements_)
            if (e.path == full) found.push_back(e);
        return found;
    }
    QStringList Texts(const QString& path) const {
        QStringList texts;
        for (const Element& e : All(path)) texts << e.text;
        return texts;
    }
    // The first one's text; "<none>" when there is none.
    QString Text(const QString& path) const {
        const auto found = All(path);
        return found.empty() ? QStringLiteral("<none>") : found.front().text;
    }
    QString Attribute(const QString& path, const QString& name) const {
        const auto found = All(path);
        return found.empty() ? QStringLiteral("<none>") : found.front().attributes.value(name);
    }

  private:
    static QString Prefix(const QString& ns) {
        if (ns.endsWith(QLatin1String("CommonAggregateComponents-2")))
            return QStringLiteral("cac:");
        if (ns.endsWith(QLatin1String("CommonBasicComponents-2"))) return QStringLiteral("cbc:");
        return QString();
    }

    std::vector<Element> elements_;
    QString root_;
    QString error_;
};

}  // namespace testsupport
