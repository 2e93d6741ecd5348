#pragma once
// Drives the modal forms a test's action opens, so a test reads as the user's
// steps: "when the password dialog opens, type this and press OK".
//
//   testkit::FormDriver driver;
//   driver.quando<TfrmAcessoSenha>([](TfrmAcessoSenha &f) { f.edtSenha->setText("123"); f.btnOk->click(); });
//   janela->executarComando("utilitarios.zerar");   // opens the dialog modally
//   QVERIFY(driver.cumprido());
//
// Each expectation answers one showing of its type, in the order they were
// given. A modal form nobody expected is closed (reject) and recorded, so a
// test never hangs on it; check inesperados().
//
// Several drivers may live at once (one per step of a test): each form is
// answered by one of them only. The first driver, in creation order, whose
// next expectation is of the form's type answers it. A form no driver expects
// is closed once and recorded by the first driver that still expects
// something (its order was not met), else by the newest driver.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

namespace testkit {

class FormDriver {
public:
    FormDriver();
    ~FormDriver();
    FormDriver(const FormDriver &) = delete;
    FormDriver &operator=(const FormDriver &) = delete;

    // The next showing of a modal Form runs `acao` on it. The action closes
    // the form (a click, accept, reject); if it does not, the form stays up.
    template <class Form>
    FormDriver &quando(std::function<void(Form &)> acao)
    {
        m_esperados.push_back({&Form::staticMetaObject, [acao = std::move(acao)](QWidget *w) {
                                   if (auto *form = qobject_cast<Form *>(w))
                                       acao(*form);
                               }});
        return *this;
    }

    // Every expectation was met.
    bool cumprido() const { return m_esperados.empty(); }
    // Class names of the expectations still waiting.
    QStringList pendentes() const;
    // Class names of the modal forms that were answered, in order.
    const QStringList &atendidos() const { return m_atendidos; }
    // Class names of modal forms closed because nobody expected them.
    const QStringList &inesperados() const { return m_inesperados; }

private:
    friend class FormDriverRegistro;
    struct Esperado {
        const QMetaObject *tipo;
        std::function<void(QWidget *)> acao;
    };
    // True when the next expectation is of `form`'s type.
    bool espera(const QWidget *form) const;
    void atender(QWidget *form);
    void recusar(QWidget *form);

    std::deque<Esperado> m_esperados;
    QStringList m_atendidos;
    QStringList m_inesperados;
};

} // namespace testkit
