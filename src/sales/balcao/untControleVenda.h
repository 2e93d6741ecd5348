#pragma once
// TfrmControleVenda: the sales counter ("Emissão de Venda"). The salesperson
// starts a sale ("Novo"), types or scans products and adds lines; the sale
// lives in its SessaoVenda (sessao()) until the closing stores it. The form
// only moves values between its controls and the session and shows what the
// session's rules decided.

#include "platform/widgets/QelForm.h"
#include "sales/balcao/SessaoVenda.h"

#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace ds {
class TableModel;
}
namespace qel {
class CurrencyEdit;
class DataGrid;
class DateEdit;
class MaskEdit;
struct GridColumn;
} // namespace qel

class TfrmControleVenda : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleVenda(QWidget *parent = nullptr);
    ~TfrmControleVenda() override;

    vendas::SessaoVenda &sessao() { return *m_sessao; }

    // ---- header (Panel3)
    QFrame *Panel3;
    QLineEdit *edtNumeroVenda;
    qel::MaskEdit *mskedtDataVenda;
    qel::MaskEdit *mskedtHoraVenda;
    QPushButton *btbtnAbrir;
    qel::DateEdit *mskedtDataFinalizado;
    QLabel *lbFuncionario;
    QLabel *lblFuncionarioAltera;
    QLabel *edtNomeCliente;
    QLabel *lblStatus;

    // ---- item area (pnlItemInferior)
    QWidget *pnlItemInferior;
    qel::DataGrid *dbgrdItens;
    qel::CurrencyEdit *crrncedtValorTotal;
    qel::CurrencyEdit *crrncedtQtdItens;
    QGroupBox *grpbxIncluirItem;
    QLineEdit *edtProduto;
    QPlainTextEdit *mmDescricao;
    QPlainTextEdit *mmComplemento;
    QCheckBox *chckbxPreco1;
    qel::CurrencyEdit *crrncedtPreco;
    QCheckBox *chckbxPreco2;
    qel::CurrencyEdit *crrncedtPreco1;
    qel::CurrencyEdit *crrncedtMedida1;
    qel::CurrencyEdit *crrncedtMedida2;
    qel::CurrencyEdit *EdQtdeDisponivel;
    qel::CurrencyEdit *crrncedtQuantidade;
    qel::CurrencyEdit *crrncedtTotalItem;
    qel::CurrencyEdit *crrncedtAcrescimo;
    qel::CurrencyEdit *crrncedtDesconto;
    QPushButton *btbtnAddItem;
    QLineEdit *edtReferencia;

    // ---- footer (pnlRodape)
    QPushButton *btbtnAbrirVenda;
    QPushButton *btbtnCancelaVenda;
    QPushButton *btbtnFecharVenda;
    QPushButton *btbtnExcluirItem;
    QPushButton *btbtnLocalizar;
    QPushButton *btbtnLocalizarAvancado;
    QPushButton *btbtnImprimir;
    QPushButton *btbtnFechar;

    QTimer *Timer1; // 400 ms: the lines back in code order
    int LarguraGrade = 0;

    // ---- actions, as the buttons, keys and leaving of fields run them
    void btbtnAbrirVendaClick();   // "Novo (F3)"
    void btbtnCancelaVendaClick(); // "Cancelar (F4)"
    void btbtnFecharVendaClick();  // "Salvar (F5)"
    void btbtnLocalizarClick();    // "Localizar (F8)"
    void btbtnLocalizarAvancadoClick(); // "Local. Avanç. (F9)"
    void btbtnImprimirClick();
    void JvXPButton1Click();       // "Abrir": a finished sale editable again on screen
    void btbtnAddItemClick();
    void PesquisarProduto();       // F2
    void RemoverItens();           // F6
    void AlternarTipoLinhas();     // Ctrl+R
    void ExcluirLinhaGrade();      // Del in the grid
    void Timer1Timer();

    void edtProdutoExit();
    void crrncedtQuantidadeExit();
    void crrncedtMedida1Exit();
    void crrncedtTotalItemExit();
    void chckbxPrecoExit(bool preco2);
    void crrncedtDescontoExit();
    void crrncedtAcrescimoExit();
    void crrncedtPrecoExit();
    void mskedtDataVendaExit();
    void mskedtHoraVendaExit();

    // Opens stored sale `numero` (text): the password when SenhaAlteraVenda
    // is "S" (refused: nothing loaded), header, customer and lines.
    void CarregarVenda(const QString &numero);
    // Stores the sale on screen as a quote; true when header and items were stored.
    bool GravarOrcamento(const QString &numero);

    // The controls show the session again (after a dialog or another form
    // changed it).
    void MostrarSessao();
    // The buttons of a stored sale on screen (status "FINALIZADO": read-only
    // until "Abrir").
    void MostrarVendaGravada();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montarCabecalho(QWidget *pai);
    void montarItens(QWidget *pai);
    void montarRodape(QWidget *pai);
    void aplicarConfiguracao();
    void estadoOcioso();
    void estadoNovaVenda(bool rapida);
    void depoisDeExcluir();
    void adicionarEntrada();

    void lerEntrada();
    void mostrarEntrada();
    void mostrarCabecalho();
    void mostrarTotais();

    void campoDeixado(QWidget *antigo);
    void abrirFechamento();
    void redimensionarColunas(int largura);
    bool perguntar(const QString &texto);

    std::unique_ptr<vendas::SessaoVenda> m_sessao;
    ds::TableModel *m_modelo = nullptr;
    QList<qel::GridColumn> m_colunas;
};

namespace vendas {

// Opens stored sale `numero` on a counter of its own, modally, as the sales
// search, the purchase history and the sale lookup do; when the password is
// refused the counter opens idle.
void AbrirVenda(QWidget *parent, const QString &numero);

} // namespace vendas
