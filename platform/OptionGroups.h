#pragma once
// Option buttons are grouped by name, not by the frames they sit in: each
// group of a window gets an exclusive button group of its own, so exactly the
// buttons named together exclude one another. A click on the selected option
// keeps it selected, however the window nests its frames (a frame inside a
// frame puts its options among the outer frame's children, where the
// toolkit's own grouping by parent would mix the two groups). An option
// left out of every group excludes nothing.
#include <QAbstractButton>
#include <QButtonGroup>
#include <initializer_list>

// Makes one exclusive group of `options`, owned by `owner`.
QButtonGroup *optionGroup(QObject *owner, std::initializer_list<QAbstractButton *> options);

// An option button's Value, as the code sets it: True selects it and clears
// the others of its group; False clears it, which may leave its group with
// none selected.
void setOptionValue(QAbstractButton *option, bool value);
