#pragma once
// TfrmParametroSistema: the workstation settings of Config.ini and the
// shop-wide parameters of the DADOSEMPRESA row, on seven pages, plus the
// correction of the product descriptions kept in stored sales.

#include "platform/widgets/QelForm.h"
#include "util/Configuracao.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace data {
enum class Gravacao;
}

namespace qel {
class SpinEdit;
}

class TfrmParametroSistema : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmParametroSistema(QWidget *parent = nullptr);
    ~TfrmParametroSistema() override;

    QTabWidget *pgcParametros;

    // "Interface do Sistema"
    QLineEdit *edtSplash;
    QLineEdit *edtPapelParede;
    QLineEdit *edtFundoBotao;
    QLineEdit *edtImagemFatura;
    QLineEdit *edtRelatorio;
    QComboBox *cbxCarne;
    QComboBox *cbxCorTelaVenda;
    QCheckBox *chkAbreOrcamento;
    QCheckBox *chkFixaSenha;
    QCheckBox *chkAcrescimo;
    QCheckBox *chkDesconto;
    QCheckBox *chkDescontoPorcentagem;
    QCheckBox *chkAcrescimoPorcentagem;
    QCheckBox *chkEditaPreco;
    QCheckBox *chkBloqueiaEstoque;
    QCheckBox *chkUsarMedida;
    QCheckBox *chkVendaRapida;
    QCheckBox *chkVendaRapidaLeitor;
    QCheckBox *chkOrdemItens;
    QCheckBox *chkImprimeCarne;
    QCheckBox *chkAlteraEstoque;
    QCheckBox *chkUsarMascaraTelCli;
    QCheckBox *chkValidaTelCli;
    QCheckBox *chkClienteInicioVenda;
    QCheckBox *chkSenhaAlteraVenda;
    QLineEdit *edtInicioBarra;
    QLineEdit *edtTamanhoCodProduto;

    // "Comprovante"
    QPlainTextEdit *memComprovante;
    QLineEdit *edtLocalEntrega;

    // "Opções de Impressão"
    QComboBox *cbxImpressoraPadrao;
    QComboBox *cbxImpressoraFicha;
    QCheckBox *chkVerRecibo;
    QCheckBox *chkVerComprovante;
    QCheckBox *chkGeraComprovante;
    QCheckBox *chkCupomSimples;
    QCheckBox *chkSelecionaTipoImpressao;
    QCheckBox *chkBematech;
    QButtonGroup *rdgTipoImpressaoVenda;
    QButtonGroup *rdgTipoImpressaoOrcamento;
    QButtonGroup *rdgModeloVenda;
    qel::SpinEdit *edtMargem;
    qel::SpinEdit *edtCopias;
    QLineEdit *edtValidade;
    QLineEdit *edtImagemVenda;

    // "Mensagem Venda", "Mensagem Orçamento"
    QPlainTextEdit *memMensagemVenda;
    QPlainTextEdit *memMensagemOrcamento;

    // "Utilitários"
    QPushButton *btnCorrecaoVendas;

    // "Ordem Serviço"
    QLineEdit *edtImagemOS;
    QButtonGroup *rdgModeloOS;

    QPushButton *btnSalvar;
    QPushButton *btnFechar;

    // "&Salvar Configuração": closes the form only when everything was stored.
    void SalvarConfiguracao();
    // "Correção de Vendas".
    void CorrecaoVendas();

protected:

private:
    void carregarConfiguracao();
    void abrirEmpresa();
    data::Gravacao gravarEmpresa();
    bool gravarConfiguracao();
    Configuracao::Valores valoresConfiguracao() const;

    // A layout index read from the file that no option of its group shows
    // (set by hand); written back as it was unless an option is chosen.
    QString m_impressaoVendaLida;
    QString m_impressaoOrcamentoLida;
};
