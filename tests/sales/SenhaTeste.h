#pragma once
// The password dialog answered by a test: the password typed and OK, or
// Cancel when it is empty; a refused password is then cancelled, as the user
// gives up.
//
//   testkit::FormDriver driver;
//   senhateste::responder(driver, "222");
//   form.btbtnNovo->click();

#include "kit/acesso/untAcessoSenha.h"
#include "support/FormDriver.h"

#include <QLineEdit>
#include <QPushButton>

namespace senhateste {

inline void responder(testkit::FormDriver &driver, const QString &senha)
{
    driver.quando<TfrmAcessoSenha>([senha](TfrmAcessoSenha &d) {
        if (senha.isEmpty()) {
            d.btnCancelar->click();
            return;
        }
        d.edtSenha->setText(senha);
        d.btnOk->click();
        if (d.isVisible())
            d.btnCancelar->click();
    });
}

} // namespace senhateste
