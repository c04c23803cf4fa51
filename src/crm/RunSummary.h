#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace crm {

// Reports how far a long run has come (done of total); answers false to cancel it.
using RunProgress = std::function<bool(qint64 done, qint64 total)>;

// What an import or a formatting run did: rows or cards read, stored and rejected (the
// rejected ones' texts are in the log), and whether it was cancelled and where.
struct RunSummary {
    qint64 read = 0;
    qint64 stored = 0;
    qint64 rejected = 0;
    qint64 total = 0;  // what there was to do
    bool cancelled = false;
    // What was rejected and why (also in the log), the first kKeptRejections of them.
    QStringList rejections;
    static constexpr int kKeptRejections = 1000;

    void Reject(const QString& what) {
        ++rejected;
        if (rejections.size() < kKeptRejections) rejections << what;
    }

    // "Lest: 3, lagret: 2, avvist: 1", after "Avbrutt etter 3 av 10." when cancelled.
    QString Text() const {
        QString text =
            QStringLiteral("Lest: %1, lagret: %2, avvist: %3").arg(read).arg(stored).arg(rejected);
        if (cancelled)
            text = QStringLiteral("Avbrutt etter %1 av %2.\n").arg(read).arg(total) + text;
        return text;
    }
};

}  // namespace crm
