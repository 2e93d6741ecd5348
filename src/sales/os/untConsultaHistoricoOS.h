#pragma once
// TfrmConsultaHistoricoOS: "Historico de Clientes", the service-order
// history the service-order form opens with "Histórico". Orders filtered by
// customer, vehicle and status, the lines of the order under the cursor,
// "Cliente em débito" for an order with an open receivable; a double click
// loads the order on the open form and closes, "Imprimir" prints it,
// "Excluir" deletes it with its lines.
//
//   vendas::AbrirHistoricoOS(os, codigoCliente, chaveVeiculo);

#include "platform/widgets/QelForm.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qel {
class DataGrid;
}

namespace vendas {
class EmissaoOS;
// The history on the open service-order form, its filter fields filled,
// shown modally and freed.
void AbrirHistoricoOS(EmissaoOS &os, const QString &codigoCliente, const QString &codigoVeiculo);
} // namespace vendas

class TfrmConsultaHistoricoOS : public qel::QelForm {
    Q_OBJECT
public:
    // `os`: the open service-order form the history acts on.
    explicit TfrmConsultaHistoricoOS(vendas::EmissaoOS &os, QWidget *parent = nullptr);
    ~TfrmConsultaHistoricoOS() override;

    // "Cliente em débito" for the order with that number.
    void VerificarDebito(int numos);

    void BitBtn4Click();          // customer search
    void BitBtn5Click();          // vehicle search
    bool edtCodigoClienteExit();  // false: not found, said, focus back
    bool edtPlacaExit();
    void btbtnVisualizarClick();
    void DBGrid1TitleClick(int coluna);
    void DBGrid1DblClick();
    void BitBtn2Click();          // "Excluir"
    void BitBtn3Click();          // "Imprimir"

    // The order list and the lines shown.
    int quantidadeServicos() const;
    int quantidadeItens() const;
    QVariant valorServico(const QString &campo) const; // of the current order
    QVariant valorItem(int linha, const QString &campo) const;

    QGroupBox *grpbxFiltro;
    QLineEdit *edtCodigoCliente;
    QPushButton *BitBtn4;
    QLineEdit *edtNomeCliente;
    QLineEdit *edtPlaca;
    QPushButton *BitBtn5;
    QLineEdit *edtDescricaoVeiculo;
    QGroupBox *rdgrpTipo;
    QButtonGroup *m_tipo;
    QPushButton *btbtnVisualizar;
    qel::DataGrid *DBGrid1;
    qel::DataGrid *DBGrid2;
    QLabel *lblDebito;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Lista;
    void servicoMudou();
    QString numeroAtual() const;

    vendas::EmissaoOS &m_os;
    std::unique_ptr<Lista> m_servicos;
    std::unique_ptr<Lista> m_itens;
    bool m_carregado = false; // "Visualizar" has run
    bool m_conferindo = false;
};
