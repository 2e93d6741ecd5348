/*
 * Listens to the application's focus changes and calls m_saida with the control left.
 */
#include "kit/documento/SaidaCampos.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QWidget>

namespace vendas {

SaidaCampos::SaidaCampos(QWidget *form, Saida saida)
    : QObject(form)
    , m_form(form)
    , m_saida(std::move(saida))
{
    connect(qApp, &QApplication::focusChanged, this, &SaidaCampos::mudou);
}

SaidaCampos::~SaidaCampos()
{
    disconnect(qApp, &QApplication::focusChanged, this, &SaidaCampos::mudou);
}

void SaidaCampos::mudou(QWidget *antigo, QWidget *novo)
{
    // A null widget means the focus came from or went outside the application.
    if (m_tratando || !antigo || !novo || antigo->window() != m_form || novo->window() != m_form)
        return;
    // The rollback clears the flag even if m_saida throws.
    const QScopedValueRollback<bool> guarda(m_tratando, true);
    m_saida(antigo);
}

} // namespace vendas
