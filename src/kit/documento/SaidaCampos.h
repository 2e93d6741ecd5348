#pragma once
// "Leaving a field" as the sales forms know it: the focus moved from one of
// the form's controls to another of the same form. A message box or another
// window taking the focus is no exit. While an exit is handled, the focus
// moves it makes (back to the field, on to another) run no further exits.

#include <QObject>

#include <functional>

class QWidget;

namespace vendas {

class SaidaCampos : public QObject {
public:
    using Saida = std::function<void(QWidget *deixado)>;

    SaidaCampos(QWidget *form, Saida saida);
    ~SaidaCampos() override;

private:
    void mudou(QWidget *antigo, QWidget *novo);

    QWidget *m_form;
    Saida m_saida;
    bool m_tratando = false;
};

} // namespace vendas
