#pragma once

#include <QString>

class QLabel;
class QWidget;

/// The label the journal's views show a failure in (a journal that cannot
/// be read, figures that cannot be worked out): selectable, wrapped, on a
/// warning's colours, hidden until there is something to say.
QLabel* journalMessageLabel(const QString& objectName, QWidget* parent);
