#pragma once
// Line edit with a search button at its right end; the form decides what the
// button opens. It may take an edit mask like any MaskEdit (an account code
// "99.999"); without one it is a plain line edit.

#include "platform/widgets/MaskEdit.h"

class QAction;

namespace qel {

class SearchEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit SearchEdit(QWidget *parent = nullptr);

    QAction *searchAction() const { return m_action; }

signals:
    void searchClicked();

private:
    QAction *m_action = nullptr;
};

} // namespace qel
