#pragma once
// What a test counts on a dataset: the handlers its events hold.
#include <cstddef>

#include "db/Dataset.h"

using namespace frame;
using namespace db;

namespace testsupport {

inline std::size_t HandlersOn(Dataset& d) {
    return d.BeforeInsert().Size() + d.OnNewRecord().Size() + d.BeforeEdit().Size() +
           d.BeforePost().Size() + d.AfterPost().Size() + d.BeforeDelete().Size() +
           d.AfterDelete().Size() + d.AfterCancel().Size() + d.OnStateChange().Size() +
           d.OnCalcFields().Size() + d.AfterScroll().Size() + d.AfterOpen().Size() +
           d.AfterRefresh().Size() + d.AfterClose().Size() + d.AfterFetch().Size();
}

}  // namespace testsupport
