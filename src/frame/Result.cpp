/*
 * Builds an Error's display text, and copies of an Error with another context.
 */
#include "frame/Result.h"

namespace frame {

QString Error::Message() const {
    if (context.isEmpty()) return text;
    if (text.isEmpty()) return context;
    return context + QLatin1Char('\n') + text;
}

Error Error::In(const QString& what) const {
    Error e = *this;
    e.context = what;
    return e;
}

}  // namespace frame
