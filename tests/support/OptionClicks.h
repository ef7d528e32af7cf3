#pragma once
// The learner's clicks on a window's option groups: every option of every
// group clicked twice on its circle. After each click the option clicked is
// selected, the others of its group are cleared, and every other group still
// holds the option it held before.
#include <QAbstractButton>
#include <vector>

namespace fixtures {

using OptionGroupTable = std::vector<std::vector<QAbstractButton *>>;

void expectClicksKeepEveryOptionGroup(const OptionGroupTable &groups);

} // namespace fixtures
