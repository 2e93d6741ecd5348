#pragma once
// TfrmExportaProdutoRegistradora: "Exportar Dados para Registradora". Sends
// the active products to the cash register's CADAPROD table in the folder
// the shop gives.

#include "exchange/ExportacaoRegistradoraRules.h"
#include "platform/widgets/QelForm.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TfrmExportaProdutoRegistradora : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmExportaProdutoRegistradora(QWidget *parent = nullptr);

    void TestarComunicacao();
    void IniciarEnvio();

    QPushButton *btbtnTestar;
    QLineEdit *edtCaminho;
    QPushButton *btbtnIniciar;
    QProgressBar *Progresso;
    QLabel *lblMensagem;
    QPushButton *btbtnFechar;

private:
    void parar();

    trocadados::TabelaRegistradora m_tabela; // kept from the last test that connected
};
