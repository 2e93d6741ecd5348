#include "platform/widgets/SearchEdit.h"

#include "platform/widgets/Look.h"

#include <QAction>

namespace qel {

SearchEdit::SearchEdit(QWidget *parent)
    : MaskEdit(parent)
{
    m_action = addAction(themeIcon(QStringLiteral("edit-find")), QLineEdit::TrailingPosition);
    m_action->setToolTip(QStringLiteral("Pesquisar"));
    connect(m_action, &QAction::triggered, this, &SearchEdit::searchClicked);
}

} // namespace qel
