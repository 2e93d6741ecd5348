#pragma once
// TfrmEmissaoOS: "Controle de Orçamento e Ordem de Serviço", the shop's
// service orders (quote "O", open "N", finished "S"). The form reads its
// controls and shows results; the lines and totals live in vendas::ItensOS,
// loading, saving and deleting in vendas::OrdemServico, the look-ups in
// ConsultasOS, the states' controls in EstadosOS.
//
// Opened empty by the tool button "Ordem Serviço"; a stored order is opened
// by other forms through vendas::abrirOrdemServicoGravada (EmissaoOS.h):
// AbrirExistente = true and CarregarOrdemServico(number) before it is shown.

#include "platform/format/Money.h"
#include "platform/widgets/QelForm.h"
#include "sales/os/ConsultasOS.h"
#include "sales/os/EmissaoOS.h"
#include "sales/os/EstadosOS.h"
#include "sales/os/ItensOS.h"
#include "sales/os/OrdemServico.h"

#include <QString>

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qel {
class CurrencyEdit;
class DateEdit;
class MaskEdit;
class SearchEdit;
} // namespace qel

namespace documento {
class GradeItens;
class ModeloItens;
} // namespace documento

namespace vendas {
} // namespace vendas

class TfrmEmissaoOS : public qel::QelForm, public vendas::EmissaoOS {
    Q_OBJECT
public:
    explicit TfrmEmissaoOS(QWidget *parent = nullptr);
    ~TfrmEmissaoOS() override;

    // ---- state (besides the controls)
    // Set by an opener that loads an order before showing the form: the
    // preparation at showing keeps that order (and sets this back to false).
    bool AbrirExistente = false;
    QString SenhaAlteraOS; // SENHA_ALTERA_VENDA: "S" asks a password to change an order
    bool NovaOS = false;
    int IdUsuarioCria = 0;
    int IdUsuarioAltera = 0;
    QString NomeUsuarioAltera;
    qel::Money TotalProdutos;
    qel::Money TotalServicos;
    qel::Money TotalTerceiros;
    // The logged-in user (the main window's, when there is one).
    int IdUsuarioLogado = 0;
    QString NomeUsuarioLogado;

    vendas::EstadoOS estado() const { return m_estado; }
    // The order total as "Valor Total" shows it, to the ten-thousandth.
    qel::Money total() const { return m_total; }
    const vendas::ItensOS &itens() const { return m_itens; }

    // ---- operations
    void CarregarOrdemServico(const QString &numero) override;
    void ImprimirOrdemServico(const QString &numero) override;
    QWidget *janela() override { return this; }
    void CalcularTotais();
    // "Normal" ("Salvar O. S.") or "Finalizar" ("Finalizar O. S."); true when stored.
    bool GravarOrdemServico(const QString &modo);
    void AbrirPosicao(int n);
    void RenumerarItens();

    // ---- what the buttons do
    void Preparar();   // "Cancelar", and at showing
    void NovaOrdem();  // "Nova O. S."
    void BuscarOS();   // "Buscar O. S."
    void Historico();  // "Histórico"
    void AbrirOS();    // "Abrir OS"
    void Excluir();    // "Excluir Orçam."
    void Fechar();     // "Fechar"
    void IncluirProduto();
    void IncluirServico();
    void IncluirAvulso();
    void ExcluirItem(int linha);
    void Subir();
    void Descer();
    void PesquisarCliente();
    void ConsultarCliente();
    void PesquisarVeiculo();
    void ConsultarVeiculo();
    void PesquisarProduto();
    void ConsultarProduto();
    void PesquisarServico();
    void PesquisarPecaAvulsa();

    // ---- controls
    QWidget *pnlCabecalho;
    QLineEdit *numero;
    qel::DateEdit *dtedtDataEmissao;
    qel::MaskEdit *tmrHoraEmissao;
    qel::DateEdit *dtedtDataEntrega;
    QLineEdit *edtStatus;
    QPushButton *btbtnAbrirOS;
    QComboBox *cmbbxTipoOS;
    QPushButton *btbtnNovo;
    QPushButton *btbtnBuscarOS;

    QTabWidget *pgctrlOS;
    QWidget *tbshtDados;
    qel::SearchEdit *cmbedtCliente;
    QLineEdit *edtNomeCliente;
    QLineEdit *edtFantasia;
    QLineEdit *Tel1;
    QLineEdit *Celular;
    QLineEdit *edtContato;
    qel::SearchEdit *cmbedtVeiculo;
    QLineEdit *edtDescricao;
    QLineEdit *edtModelo;
    QLineEdit *edtMarca;
    QLineEdit *edtSerie;
    QLineEdit *edtKm;
    QComboBox *cmbbxVeiculoEmpresa;
    QComboBox *cmbbxResponsavel;
    QLineEdit *edtUsuarioCria;
    QLineEdit *edtUsuarioAltera;
    QPlainTextEdit *mmObservacao;

    QWidget *tbshtProdutos;
    QGroupBox *grpbxProdutos;
    qel::SearchEdit *edtCodigoProduto;
    QLineEdit *edtDescricaoProduto;
    QLineEdit *edtReferencia;
    qel::CurrencyEdit *edtEstoque;
    qel::CurrencyEdit *crrncedtValorProduto;
    qel::CurrencyEdit *crrncedtQuantProduto;
    qel::CurrencyEdit *crrncedtOrdemProduto;
    QComboBox *cmbbxFuncionarioProduto;
    QPushButton *incluir;
    QGroupBox *grpbxServicos;
    QLineEdit *edtDescricaoServico;
    qel::SearchEdit *btbtnServico;
    QComboBox *cmbbxFuncionarioServico;
    qel::CurrencyEdit *crrncedtValorServico;
    qel::CurrencyEdit *crrncedtQuantServico;
    qel::CurrencyEdit *crrncedtOrdemServico;
    QPushButton *incluirservico;
    QGroupBox *grpbxAvulso;
    QLineEdit *edtDescricaoAvulso;
    qel::SearchEdit *btbtnPecaAvulsa;
    QComboBox *cmbbxFornecedor;
    QComboBox *cmbbxFuncionarioAvulso;
    qel::CurrencyEdit *crrncedtValorAvulso;
    qel::CurrencyEdit *crrncedtOrdemAvulso;
    QPushButton *incluiravulso;
    QGroupBox *grpbxItens;
    documento::GradeItens *dbgrdDados;
    QPushButton *btbtnRegistroAnterior;
    QPushButton *btbtnRegistroProximo;
    QGroupBox *grpbxLocomocao;
    QLineEdit *edtLocomocao;
    qel::CurrencyEdit *edtKmLocomocao;
    qel::CurrencyEdit *crrncedtValorLocomocao;
    QComboBox *cmbbxFuncionarioLoc;

    QWidget *pnlPagamento;
    QComboBox *cmbbxFormaPagamento;
    qel::CurrencyEdit *descontoServico;
    qel::CurrencyEdit *desconto;
    qel::CurrencyEdit *crrncedtTotal;

    QPushButton *historico;
    QWidget *pnlAcoes;
    QPushButton *finalizar;
    QPushButton *imprimir;
    QMenu *mnImprimir;
    QPushButton *salvaorcamento;
    QPushButton *excluir;
    QPushButton *btbtnCancelar;
    QPushButton *fechar;

protected:
    void showEvent(QShowEvent *event) override;
    bool canClose() override { return m_podeFechar; }

private:
    void montarCabecalho();
    void montarDados();
    void montarItens();
    void montarRodape();
    void montarGrade();
    void ligar();

    void aplicarEstado(vendas::EstadoOS estado);
    void lerSenhaAlteraOS();
    void preencherListas(bool manterSelecao);
    void limparCampos();
    void mostrarStatus(const QString &texto);
    QString statusMostrado() const;
    vendas::UsuarioLinha usuarioDaLinha() const;
    void registrarAuditoria(const vendas::LinhaOS &linha, const QString &observacao, const QString &arquivo);
    void focarEntrada(vendas::CampoEntrada campo, QWidget *codigo, QWidget *descricao, QWidget *quantidade,
                      QWidget *valor, QWidget *funcionario, QWidget *fornecedor);
    void atualizarGrade(int linhaAtual);
    void mostrarTotal(qel::Money total);
    vendas::CabecalhoOS cabecalhoDigitado() const;

    vendas::ItensOS m_itens;
    vendas::OrdemServico m_ordem;
    documento::ModeloItens *m_modelo = nullptr;
    vendas::EstadoOS m_estado = vendas::EstadoOS::Vazio;
    qel::Money m_total;
    std::optional<vendas::ProdutoOS> m_produto; // the last product look-up
    QString m_referenciaServico;
    QString m_referenciaAvulso;
    bool m_carregada = false;   // an order was loaded (since the last preparation)
    bool m_preparada = false;   // the lists were filled at least once
    bool m_logAvisado = false;  // an unwritable audit log was reported
    bool m_podeFechar = false;
};
