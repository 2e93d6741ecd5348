#pragma once
// TfrmFecharVenda ("Fechamento da Venda"): the last step of a sale at the
// counter. The user confirms the customer, salesman, discount, freight,
// vehicle texts and observation, picks one or two payment forms with their
// amounts and sees the change. "Fechar Venda (F4)" asks what it must ask
// (password, finishing, instalment plans), then stores header, items, stock,
// status and money rows in one save (vendas::GravacaoVenda), and prints only
// after the commit. A save that fails leaves the form open as typed.
//
// The counter creates it over its SessaoVenda, calls CarregarFechamento,
// shows it modally and reads FechamentoCancelado afterwards.

#include "platform/widgets/QelForm.h"
#include "sales/balcao/FechamentoVendaRules.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cadastro {
class CampoPesquisa;
}
namespace qel {
class CurrencyEdit;
}
namespace vendas {
class SessaoVenda;
}

class TfrmFecharVenda : public qel::QelForm {
    Q_OBJECT
public:
    TfrmFecharVenda(vendas::SessaoVenda &sessao, QWidget *parent = nullptr);
    ~TfrmFecharVenda() override;

    // The counter's flag given to CarregarFechamento: the sale was never stored.
    bool NovaVenda = true;
    // Closing permitted: only "Cancelar" and a completed save set it.
    bool PodeFechar = false;

    void CarregarFechamento(const QString &idFuncionario, const QString &codPagamento1, vendas::Money frete,
                            vendas::Money valorVenda, vendas::Money desconto, vendas::Money valor1,
                            vendas::Money valor2, const QString &codPagamento2, const QString &codigoCliente,
                            const QString &marca, const QString &modelo, const QString &placa, const QString &km,
                            const QString &observacao, bool novaVenda);

    // CarregarFechamento with what the counter hands over: for a new sale its
    // total and customer, for a stored one the values of its VENDA row.
    void CarregarDaSessao();

    // The save with the user stored as ID_USUARIO; true when it completed.
    bool GravarVenda(int codigoCliente, int idUsuario);
    // The credit check of the two payment forms in use; true: the sale may go on.
    bool ValidarLimite(int codigoCliente);
    void CalcularTotal();
    void Mensagem(const QString &texto);
    void ImprimirVenda(const QString &numero);

    void btbtnFechaVendaClick();
    void btbtnCancelarClick();
    void crrncedtDescontoExit();
    void crrncedtFreteExit();
    void crrncedtValor1Exit();
    void crrncedtValor2Exit();
    void crrncedtValorPagoChange();
    void crrncedtValorPagoExit();

    const vendas::FechamentoVendaRules &regras() const { return m_regras; }

    qel::CurrencyEdit *crrncedtValorVenda;
    qel::CurrencyEdit *crrncedtDesconto;
    qel::CurrencyEdit *crrncedtFrete;
    cadastro::CampoPesquisa *cliente; // cmbedtCodigoCliente + edtNomeCliente
    QLineEdit *cmbedtCodigoCliente;
    QLineEdit *edtNomeCliente;
    qel::CurrencyEdit *crrncedtSaldoDevedor;
    qel::CurrencyEdit *crrncedtLimiteCredito;
    QLineEdit *edtObservacao;
    QLineEdit *edtMarca;
    QLineEdit *edtModelo;
    QLineEdit *edtPlaca;
    QLineEdit *edtKm;
    QComboBox *cmbbxVendedor;    // names, ID_FUNCIONARIO as item data
    QComboBox *cmbbxPagamento1;  // descriptions, COD_PAGAMENTO as item data
    qel::CurrencyEdit *crrncedtValor1;
    QLabel *rxlblParcelado;
    QComboBox *cmbbxPagamento2;
    qel::CurrencyEdit *crrncedtValor2;
    qel::CurrencyEdit *crrncedtValorCalculado;
    qel::CurrencyEdit *crrncedtValorPago;
    qel::CurrencyEdit *crrncedtTroco;
    QPushButton *btbtnFechaVenda;
    QPushButton *btbtnCancelar;
    QLabel *rxlblMensagem;

protected:
    bool canClose() override { return PodeFechar; }
    // The window's close command (Alt+F4) is "Fechar Venda".
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void campoDeixado(QWidget *antigo);
    // F4: the rule of the field the focus is in, as leaving it would; false
    // when it refused or changed a value.
    bool sairDoCampoAtual();
    void lerValores();
    void mostrarValores();
    void mostrarSegundaLinha(bool visivel);
    void ajustarTamanho();
    void mostrarCliente(const QString &codigo, const QString &nome);
    bool segundaEmUso() const;
    QString senha(const char *sufixo, bool somenteAdministrador);

    vendas::SessaoVenda &m_sessao;
    vendas::FechamentoVendaRules m_regras;
    bool m_gravando = false;
};
