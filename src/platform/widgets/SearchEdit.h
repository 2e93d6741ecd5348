#pragma once
// Line edit with a search button at its right end; the form decides what the
// button opens.

#include <QLineEdit>

class QAction;

namespace qel {

class SearchEdit : public QLineEdit {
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
