/*
 * Parses a subcommand's own options into a name-to-value map. It fails with a usage Error (code 0)
 * on any bare argument, on an unknown or repeated name, and on an option without a value. Flags
 * are matched before the names that take a value.
 */
#include "app/admin/AdminFileArgs.h"

using namespace frame;

namespace admin {

namespace {
Error UsageError(const QString& text) { return Error{text, 0, QString()}; }
}  // namespace

Result<QMap<QString, QString>> ParseSubcommandOptions(const QStringList& arguments,
                                                      const QStringList& allowed,
                                                      const QStringList& flags) {
    QMap<QString, QString> values;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Only arguments starting with "--" are options here; a bare word such as "extra" fails at
        // once.
        if (!arg.startsWith(QLatin1String("--")))
            return UsageError(QStringLiteral("uventet argument ") + arg);
        QString name = arg.mid(2);
        QString value;
        // The whole text after "--" is compared with flags, so "--create-companies=1" is no flag
        // and fails below as unknown unless allowed lists that name.
        if (flags.contains(name)) {
            if (values.contains(name))
                return UsageError(QStringLiteral("valget --") + name +
                                  QStringLiteral(" er gitt to ganger"));
            values.insert(name, QStringLiteral("1"));
            continue;
        }
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
            value = arguments[++i];
        } else {
            return UsageError(QStringLiteral("valget --") + name +
                              QStringLiteral(" mangler en verdi"));
        }
        if (!allowed.contains(name)) return UsageError(QStringLiteral("ukjent valg --") + name);
        if (values.contains(name))
            return UsageError(QStringLiteral("valget --") + name +
                              QStringLiteral(" er gitt to ganger"));
        // Catches "--file=" as well as an empty next argument.
        if (value.isEmpty())
            return UsageError(QStringLiteral("valget --") + name +
                              QStringLiteral(" mangler en verdi"));
        values.insert(name, value);
    }
    return values;
}

}  // namespace admin
