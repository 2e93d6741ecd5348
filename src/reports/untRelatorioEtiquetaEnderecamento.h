#pragma once
// TfrmRelatorioEtiquetaEnderecamento: gathers the addresses to print on a
// sheet of labels (customers with one of their three addresses, suppliers,
// typed addresses), keeps the sheet's geometry in the settings and prints
// from a chosen label position.

#include "platform/widgets/QelForm.h"
#include "reports/EtiquetaEnderecoRules.h"

#include <memory>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace cadastro {
class CampoPesquisa;
}
namespace ds {
class ClientDataSet;
class TableModel;
}
namespace qel {
class CurrencyEdit;
class DataGrid;
class MaskEdit;
}

class TfrmRelatorioEtiquetaEnderecamento : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmRelatorioEtiquetaEnderecamento(QWidget *parent = nullptr);
    ~TfrmRelatorioEtiquetaEnderecamento() override;

    // The labels as the grid shows them (sorted by name).
    QList<etiquetas::Endereco> enderecos() const;

    void btbtnAdicionaClienteClick();
    void btbtnAdicionaFornecedorClick();
    void btbtnAdicionaAvulsoClick();
    void btbtnSalvaConfiguracaoClick();
    void btbtnImprimirClick();

    cadastro::CampoPesquisa *cmbedtCodigoCliente;
    QButtonGroup *rdgrpEnderecoUsado;
    QPushButton *btbtnAdicionaCliente;
    cadastro::CampoPesquisa *cmbedtCodigoFornecedor;
    QPushButton *btbtnAdicionaFornecedor;
    QLineEdit *edtNome;
    QLineEdit *edtEndereco;
    QLineEdit *edtCidade;
    QLineEdit *edtUf;
    qel::MaskEdit *mskedtCep;
    QPushButton *btbtnAdicionaAvulso;
    qel::DataGrid *dbgrdDados;
    std::unique_ptr<ds::ClientDataSet> SQLDados;
    qel::CurrencyEdit *crrncedtMargemSuperior;
    qel::CurrencyEdit *crrncedtMargemEsquerda;
    qel::CurrencyEdit *crrncedtAlturaEtiqueta;
    qel::CurrencyEdit *crrncedtColuna;
    QPushButton *btbtnSalvaConfiguracao;
    QSpinBox *crrncedtInicio;
    QPushButton *btbtnImprimir;
    QPushButton *btbtnFechar;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void adicionar(const etiquetas::Endereco &endereco);

    ds::TableModel *m_modelo;
};
