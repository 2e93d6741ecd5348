#include "app/untParametroSistema.h"

#include "app/DadosEmpresaRules.h"
#include "app/ParametroSistemaRules.h"
#include "data/untDados.h"
#include "platform/firebird/Error.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/SpinEdit.h"
#include "util/untBiblioteca.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using C = Chave;
using Form = TfrmParametroSistema;
using B = qel::FormBuilder;

// The check boxes kept in Config.ini, with their keys.
struct CaixaConfiguracao {
    Chave chave;
    QCheckBox *Form::*caixa;
};

constexpr CaixaConfiguracao kCaixas[] = {
    {C::ImpressoraVerRecibo, &Form::chkVerRecibo},
    {C::ImpressoraVerComprovante, &Form::chkVerComprovante},
    {C::ImpressoraGeraComprovante, &Form::chkGeraComprovante},
    {C::ImpressoraCupomSimples, &Form::chkCupomSimples},
    {C::ImpressoraSelecionaTipoImpressao, &Form::chkSelecionaTipoImpressao},
    {C::ImpressoraBematech, &Form::chkBematech},
    {C::VendaAbreOrcamento, &Form::chkAbreOrcamento},
    {C::VendaFixaSenha, &Form::chkFixaSenha},
    {C::VendaAcrescimo, &Form::chkAcrescimo},
    {C::VendaDesconto, &Form::chkDesconto},
    {C::OrcamentoDescontoPorcentagem, &Form::chkDescontoPorcentagem},
    {C::OrcamentoAcrescimoPorcentagem, &Form::chkAcrescimoPorcentagem},
    {C::VendaEditaPreco, &Form::chkEditaPreco},
    {C::VendaBloqueiaEstoque, &Form::chkBloqueiaEstoque},
    {C::EstoqueAlteraEstoque, &Form::chkAlteraEstoque},
    {C::VendaUsarMedida, &Form::chkUsarMedida},
    {C::VendaVendaRapida, &Form::chkVendaRapida},
    {C::VendaImprimeCarne, &Form::chkImprimeCarne},
    {C::VendaOrdemItens, &Form::chkOrdemItens},
    {C::VendaVendaRapidaLeitor, &Form::chkVendaRapidaLeitor},
};

struct EditConfiguracao {
    Chave chave;
    QLineEdit *Form::*edit;
};

constexpr EditConfiguracao kCaminhos[] = {
    {C::ImagensSplash, &Form::edtSplash},
    {C::ImagensPapelParede, &Form::edtPapelParede},
    {C::ImagensFundoBotao, &Form::edtFundoBotao},
    {C::ImagensImagemFatura, &Form::edtImagemFatura},
    {C::RelatoriosPasta, &Form::edtRelatorio},
};

const QString kSemEmpresa = QStringLiteral(
    "Os parâmetros da empresa não foram gravados: cadastre antes os Dados da Empresa "
    "(Utilitários > Dados da Empresa).");

// A path edit with its "..." button; returns the row to place and the edit.
QWidget *caminho(QWidget *pai, const char *nome, bool pasta, QLineEdit **edicao)
{
    auto *linha = new QWidget(pai);
    auto *layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    QLineEdit *e = B::lineEdit(linha, nome);
    auto *botao = new QToolButton(linha);
    botao->setObjectName(QLatin1String(nome) + QStringLiteral("Procurar"));
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(e, 1);
    layout->addWidget(botao);
    QObject::connect(botao, &QToolButton::clicked, e, [e, pasta] {
        const QString atual = e->text().trimmed();
        const QString escolhido = pasta
            ? QFileDialog::getExistingDirectory(e->window(), QString(), atual)
            : QFileDialog::getOpenFileName(e->window(), QString(), atual,
                                           QStringLiteral("Imagens (*.jpg *.jpeg *.bmp)"));
        if (!escolhido.isEmpty())
            e->setText(QDir::toNativeSeparators(escolhido));
    });
    *edicao = e;
    return linha;
}

// Checks the option of the index; false, with none checked, when there is none.
bool marcar(QButtonGroup *grupo, int indice)
{
    if (QAbstractButton *opcao = grupo->button(indice)) {
        opcao->setChecked(true);
        return true;
    }
    return false;
}

QString indice(const QButtonGroup *grupo, const QString &lida)
{
    return grupo->checkedId() >= 0 ? QString::number(grupo->checkedId()) : lida;
}

QIcon amostra(const QColor &cor)
{
    QPixmap pixmap(22, 14);
    pixmap.fill(cor);
    QPainter pintor(&pixmap);
    pintor.setPen(Qt::black);
    pintor.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

void escolherCor(QComboBox *combo, const CorLegada &cor)
{
    if (!cor.valida())
        return;
    int i = combo->findText(cor.texto(), Qt::MatchFixedString);
    if (i < 0) {
        combo->addItem(amostra(cor.cor()), cor.texto());
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

void textoCombo(QComboBox *combo, const QString &texto)
{
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
}

} // namespace

TfrmParametroSistema::TfrmParametroSistema(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmParametroSistema"));
    setWindowTitle(QStringLiteral("Parâmetros do Sistema"));

    pgcParametros = new QTabWidget(this);
    pgcParametros->setObjectName(QStringLiteral("pgcParametros"));
    pgcParametros->setUsesScrollButtons(false); // all seven pages in sight

    // ---- Interface do Sistema
    auto *interface = new QWidget(pgcParametros);
    interface->setObjectName(QStringLiteral("tabInterface"));
    {
        auto *imagens = new QFormLayout;
        imagens->addRow(QStringLiteral("Imagem da tela de abertura"), caminho(interface, "edtSplash", false, &edtSplash));
        imagens->addRow(QStringLiteral("Papel de Parede"), caminho(interface, "edtPapelParede", false, &edtPapelParede));
        imagens->addRow(QStringLiteral("Imagem de fundo da barra de ferramentas"),
                        caminho(interface, "edtFundoBotao", false, &edtFundoBotao));
        imagens->addRow(QStringLiteral("Imagem de Impressão da Fatura"),
                        caminho(interface, "edtImagemFatura", false, &edtImagemFatura));
        imagens->addRow(QStringLiteral("Caminho dos Relatórios"), caminho(interface, "edtRelatorio", true, &edtRelatorio));

        cbxCarne = new QComboBox(interface);
        cbxCarne->setObjectName(QStringLiteral("cbxCarne"));
        cbxCarne->addItems({QStringLiteral("LASER"), QStringLiteral("MATRICIAL")});
        cbxCorTelaVenda = new QComboBox(interface);
        cbxCorTelaVenda->setObjectName(QStringLiteral("cbxCorTelaVenda"));
        for (const QString &nome : CorLegada::nomes())
            cbxCorTelaVenda->addItem(amostra(CorLegada::deTexto(nome).cor()), nome);
        auto *escolhas = new QHBoxLayout;
        escolhas->addWidget(new QLabel(QStringLiteral("Tipo de Carnê"), interface));
        escolhas->addWidget(cbxCarne);
        escolhas->addSpacing(16);
        escolhas->addWidget(new QLabel(QStringLiteral("Cor tela de venda"), interface));
        escolhas->addWidget(cbxCorTelaVenda);
        escolhas->addStretch();

        auto *venda = new QGroupBox(QStringLiteral("Venda"), interface);
        chkAbreOrcamento = B::checkBox(venda, "chkAbreOrcamento", QStringLiteral("Deseja abrir a tela de orçamento na inicialização ?"));
        chkFixaSenha = B::checkBox(venda, "chkFixaSenha", QStringLiteral("Fixar senha ?"));
        chkAcrescimo = B::checkBox(venda, "chkAcrescimo", QStringLiteral("Utilizar Acréscimo na venda?"));
        chkDesconto = B::checkBox(venda, "chkDesconto", QStringLiteral("Utilizar Desconto na venda?"));
        chkDescontoPorcentagem = B::checkBox(venda, "chkDescontoPorcentagem", QStringLiteral("Utilizar desconto em porcentagem no item?"));
        chkAcrescimoPorcentagem = B::checkBox(venda, "chkAcrescimoPorcentagem", QStringLiteral("Utilizar acréscimo em porcentagem no item?"));
        chkEditaPreco = B::checkBox(venda, "chkEditaPreco", QStringLiteral("Editar preço de venda?"));
        chkBloqueiaEstoque = B::checkBox(venda, "chkBloqueiaEstoque", QStringLiteral("Bloquear estoque negativo na venda ?"));
        chkUsarMedida = B::checkBox(venda, "chkUsarMedida", QStringLiteral("Utilizar medida na venda ?"));
        chkVendaRapida = B::checkBox(venda, "chkVendaRapida", QStringLiteral("Usar venda rápida ?"));
        chkVendaRapidaLeitor = B::checkBox(venda, "chkVendaRapidaLeitor", QStringLiteral("Lançar item pelo leitor de barras ?"));
        chkOrdemItens = B::checkBox(venda, "chkOrdemItens", QStringLiteral("Ordenar itens pelo Código ?"));
        chkImprimeCarne = B::checkBox(venda, "chkImprimeCarne", QStringLiteral("Imprimir carnê no parcelamento ?"));
        auto *gradeVenda = new QGridLayout(venda);
        const QList<QCheckBox *> caixasVenda{chkAbreOrcamento, chkFixaSenha, chkAcrescimo, chkDesconto,
                                             chkDescontoPorcentagem, chkAcrescimoPorcentagem, chkEditaPreco,
                                             chkBloqueiaEstoque, chkUsarMedida, chkVendaRapida,
                                             chkVendaRapidaLeitor, chkOrdemItens, chkImprimeCarne};
        const int metade = int(caixasVenda.size() + 1) / 2;
        for (int i = 0; i < caixasVenda.size(); ++i)
            gradeVenda->addWidget(caixasVenda.at(i), i % metade, i / metade);

        auto *estoque = new QGroupBox(QStringLiteral("Estoque"), interface);
        chkAlteraEstoque = B::checkBox(estoque, "chkAlteraEstoque", QStringLiteral("Alterar estoque no cadastro do Produto?"));
        auto *codigos = new QFormLayout;
        edtInicioBarra = B::lineEdit(estoque, "edtInicioBarra", 4);
        edtTamanhoCodProduto = B::lineEdit(estoque, "edtTamanhoCodProduto", 4);
        codigos->addRow(QStringLiteral("Prefixo Cód. Barras"), edtInicioBarra);
        codigos->addRow(QStringLiteral("Tamanho código produto"), edtTamanhoCodProduto);
        auto *layoutEstoque = new QVBoxLayout(estoque);
        layoutEstoque->addWidget(chkAlteraEstoque);
        layoutEstoque->addLayout(codigos);
        layoutEstoque->addStretch();

        auto *cliente = new QGroupBox(QStringLiteral("Cliente"), interface);
        chkUsarMascaraTelCli = B::checkBox(cliente, "chkUsarMascaraTelCli", QStringLiteral("Usar máscara no telefone do cliente ?"));
        chkValidaTelCli = B::checkBox(cliente, "chkValidaTelCli", QStringLiteral("Validar telefone do cliente para não duplicar ?"));
        chkClienteInicioVenda = B::checkBox(cliente, "chkClienteInicioVenda", QStringLiteral("Solicitar cliente ao iniciar venda ?"));
        chkSenhaAlteraVenda = B::checkBox(cliente, "chkSenhaAlteraVenda", QStringLiteral("Pedir senha para alterar Venda e O.S. ?"));
        auto *layoutCliente = new QVBoxLayout(cliente);
        for (QCheckBox *c : {chkUsarMascaraTelCli, chkValidaTelCli, chkClienteInicioVenda, chkSenhaAlteraVenda})
            layoutCliente->addWidget(c);
        layoutCliente->addStretch();

        auto *inferior = new QHBoxLayout;
        inferior->addWidget(estoque, 1);
        inferior->addWidget(cliente, 1);

        auto *layout = new QVBoxLayout(interface);
        layout->addLayout(imagens);
        layout->addLayout(escolhas);
        layout->addWidget(venda);
        layout->addLayout(inferior);
        layout->addStretch();
    }
    pgcParametros->addTab(interface, QStringLiteral("Interface do Sistema"));

    // ---- Comprovante
    auto *comprovante = new QWidget(pgcParametros);
    comprovante->setObjectName(QStringLiteral("tabComprovante"));
    {
        memComprovante = B::memo(comprovante, "memComprovante");
        edtLocalEntrega = B::lineEdit(comprovante, "edtLocalEntrega", 150);
        auto *layout = new QVBoxLayout(comprovante);
        layout->addWidget(new QLabel(QStringLiteral("Mensagem do Comprovante"), comprovante));
        layout->addWidget(memComprovante, 1);
        layout->addWidget(new QLabel(QStringLiteral("Local de Entrega"), comprovante));
        layout->addWidget(edtLocalEntrega);
    }
    pgcParametros->addTab(comprovante, QStringLiteral("Comprovante"));

    // ---- Opções de Impressão
    auto *impressao = new QWidget(pgcParametros);
    impressao->setObjectName(QStringLiteral("tabImpressao"));
    {
        cbxImpressoraPadrao = new QComboBox(impressao);
        cbxImpressoraPadrao->setObjectName(QStringLiteral("cbxImpressoraPadrao"));
        cbxImpressoraFicha = new QComboBox(impressao);
        cbxImpressoraFicha->setObjectName(QStringLiteral("cbxImpressoraFicha"));
        const QStringList impressoras = ListarImpressoras();
        for (QComboBox *combo : {cbxImpressoraPadrao, cbxImpressoraFicha}) {
            // A name kept from another machine or a port stays as it is.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(impressoras);
        }
        auto *listasImpressoras = new QFormLayout;
        listasImpressoras->setRowWrapPolicy(QFormLayout::WrapAllRows);
        listasImpressoras->addRow(QStringLiteral("Selecione a impressora padrão (Quando for Cupom)"), cbxImpressoraPadrao);
        listasImpressoras->addRow(QStringLiteral("Impressora de Ficha"), cbxImpressoraFicha);

        auto *opcoes = new QGroupBox(impressao);
        chkVerRecibo = B::checkBox(opcoes, "chkVerRecibo", QStringLiteral("Visualizar impressão do recibo?"));
        chkVerComprovante = B::checkBox(opcoes, "chkVerComprovante", QStringLiteral("Visualizar impressão do comprovante?"));
        chkGeraComprovante = B::checkBox(opcoes, "chkGeraComprovante", QStringLiteral("Gerar comprovante na Venda?"));
        chkCupomSimples = B::checkBox(opcoes, "chkCupomSimples", QStringLiteral("Cupom de Venda Simplificado ?"));
        chkSelecionaTipoImpressao = B::checkBox(opcoes, "chkSelecionaTipoImpressao",
                                          QStringLiteral("Selecionar tipo de impressão na hora da venda e orçamento?"));
        chkBematech = B::checkBox(opcoes, "chkBematech", QStringLiteral("Impressora Bematech ?"));
        auto *layoutOpcoes = new QVBoxLayout(opcoes);
        for (QCheckBox *c : {chkVerRecibo, chkVerComprovante, chkGeraComprovante, chkCupomSimples,
                             chkSelecionaTipoImpressao, chkBematech})
            layoutOpcoes->addWidget(c);

        auto *tipoVenda = new QGroupBox(QStringLiteral("Tipo de Impressão de Venda"), impressao);
        rdgTipoImpressaoVenda = B::radioGroup(tipoVenda, "rdgTipoImpressaoVenda",
                                       {QStringLiteral("Cupom"), QStringLiteral("Formulário"),
                                        QStringLiteral("Detalhado Duplo"), QStringLiteral("Formulário Razão")});
        auto *tipoOrcamento = new QGroupBox(QStringLiteral("Tipo de Impressão de Orçamento"), impressao);
        rdgTipoImpressaoOrcamento = B::radioGroup(tipoOrcamento, "rdgTipoImpressaoOrcamento",
                                           {QStringLiteral("Cupom"), QStringLiteral("Formulário"),
                                            QStringLiteral("Formulário Razão")});
        auto *modeloVenda = new QGroupBox(QStringLiteral("Modelo Formulário "), impressao);
        rdgModeloVenda = B::radioGroup(modeloVenda, "rdgModeloVenda", {QStringLiteral("Modelo 1"), QStringLiteral("Modelo 2")});
        auto *grupos = new QHBoxLayout;
        grupos->addWidget(tipoVenda);
        grupos->addWidget(tipoOrcamento);
        grupos->addWidget(modeloVenda);

        edtMargem = new qel::SpinEdit(impressao);
        edtMargem->setObjectName(QStringLiteral("edtMargem"));
        edtMargem->setDecimals(2);
        edtMargem->setRange(-99, 999);
        edtCopias = new qel::SpinEdit(impressao);
        edtCopias->setObjectName(QStringLiteral("edtCopias"));
        edtCopias->setRange(0, 99);
        edtValidade = B::lineEdit(impressao, "edtValidade", 15);
        auto *numeros = new QHBoxLayout;
        numeros->addWidget(new QLabel(QStringLiteral("Margem Form. Razão :"), impressao));
        numeros->addWidget(edtMargem);
        numeros->addSpacing(12);
        numeros->addWidget(new QLabel(QStringLiteral("Qtd. Cópias Venda"), impressao));
        numeros->addWidget(edtCopias);
        numeros->addSpacing(12);
        numeros->addWidget(new QLabel(QStringLiteral("Validade do Orçamento"), impressao));
        numeros->addWidget(edtValidade, 1);

        auto *imagem = new QFormLayout;
        imagem->setRowWrapPolicy(QFormLayout::WrapAllRows);
        imagem->addRow(QStringLiteral("Imagem de Impressão da Venda e Orçamento"),
                       caminho(impressao, "edtImagemVenda", false, &edtImagemVenda));

        auto *layout = new QVBoxLayout(impressao);
        layout->addLayout(listasImpressoras);
        layout->addWidget(opcoes);
        layout->addLayout(grupos);
        layout->addLayout(numeros);
        layout->addLayout(imagem);
        layout->addStretch();
    }
    pgcParametros->addTab(impressao, QStringLiteral("Opções de Impressão"));

    // ---- Mensagem Venda, Mensagem Orçamento
    auto pagina = [this](const char *nome, const QString &rotulo, QPlainTextEdit **memoria, const char *nomeMemo) {
        auto *p = new QWidget(pgcParametros);
        p->setObjectName(QLatin1String(nome));
        *memoria = B::memo(p, nomeMemo);
        auto *layout = new QVBoxLayout(p);
        layout->addWidget(new QLabel(rotulo, p));
        layout->addWidget(*memoria, 1);
        return p;
    };
    pgcParametros->addTab(pagina("tabMensagemVenda", QStringLiteral("Mensagem do Comprovante de Venda"),
                                 &memMensagemVenda, "memMensagemVenda"),
                          QStringLiteral("Mensagem Venda"));
    pgcParametros->addTab(pagina("tabMensagemOrcamento",
                                 QStringLiteral("Mensagem do Comprovante de Orçamento (apenas no modo orçamento)"),
                                 &memMensagemOrcamento, "memMensagemOrcamento"),
                          QStringLiteral("Mensagem Orçamento"));

    // ---- Utilitários
    auto *utilitarios = new QWidget(pgcParametros);
    utilitarios->setObjectName(QStringLiteral("tabUtilitarios"));
    {
        auto *texto = new QLabel(QStringLiteral("Utilize este botão para corrigir a descrição dos produtos nas vendas "
                                                "quando ocorrer alterações, no seu cadastro de produto."),
                                 utilitarios);
        texto->setWordWrap(true);
        btnCorrecaoVendas = new qel::GlyphButton(QStringLiteral("Correção de Vendas"), QStringLiteral("tools-wizard"),
                                                 utilitarios);
        btnCorrecaoVendas->setObjectName(QStringLiteral("btnCorrecaoVendas"));
        auto *layout = new QVBoxLayout(utilitarios);
        layout->addWidget(texto);
        layout->addWidget(btnCorrecaoVendas, 0, Qt::AlignLeft);
        layout->addStretch();
    }
    pgcParametros->addTab(utilitarios, QStringLiteral("Utilitários"));

    // ---- Ordem Serviço
    auto *ordem = new QWidget(pgcParametros);
    ordem->setObjectName(QStringLiteral("tabOrdemServico"));
    {
        auto *imagem = new QFormLayout;
        imagem->setRowWrapPolicy(QFormLayout::WrapAllRows);
        imagem->addRow(QStringLiteral("Imagem de Impressão da Ordem de Serviço"),
                       caminho(ordem, "edtImagemOS", false, &edtImagemOS));
        auto *modelo = new QGroupBox(QStringLiteral("Modelo Formulário "), ordem);
        rdgModeloOS = B::radioGroup(modelo, "rdgModeloOS", {QStringLiteral("Modelo 1"), QStringLiteral("Modelo 2")});
        auto *layout = new QVBoxLayout(ordem);
        layout->addLayout(imagem);
        layout->addWidget(modelo, 0, Qt::AlignLeft | Qt::AlignTop);
        layout->addStretch();
    }
    pgcParametros->addTab(ordem, QStringLiteral("Ordem Serviço"));

    auto *botoes = new qel::ButtonBar(this);
    btnSalvar = botoes->add(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar Configuração"),
                            QStringLiteral("document-save"));
    btnFechar = botoes->add(QStringLiteral("btnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcParametros, 1);
    layout->addLayout(botoes);
    resize(880, 640);

    connect(btnSalvar, &QPushButton::clicked, this, qel::guarded([this] { SalvarConfiguracao(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCorrecaoVendas, &QPushButton::clicked, this, qel::guarded([this] { CorrecaoVendas(); }));

    carregarConfiguracao();
    pgcParametros->setCurrentIndex(0);
    abrirEmpresa();
}

TfrmParametroSistema::~TfrmParametroSistema()
{
    Dados->ClienteAuxiliar->close();
}

// The check boxes show what the readers of each key do: a missing key counts
// as its reader's default, so saving a fresh installation changes nothing.
void TfrmParametroSistema::carregarConfiguracao()
{
    for (const EditConfiguracao &e : kCaminhos)
        (this->*e.edit)->setText(Configuracao::texto(e.chave));
    const QString carne = Configuracao::texto(C::RelatoriosCarneLaser);
    if (cbxCarne->findText(carne) < 0)
        cbxCarne->addItem(carne);
    cbxCarne->setCurrentText(carne);

    for (const CaixaConfiguracao &c : kCaixas)
        (this->*c.caixa)->setChecked(Configuracao::flag(c.chave));
    const int venda = Configuracao::inteiro(C::ImpressoraOrcamentoCupom);
    if (!marcar(rdgTipoImpressaoVenda, venda))
        m_impressaoVendaLida = QString::number(venda);
    const int orcamento = Configuracao::inteiro(C::ImpressoraOrcamentoAvulsoCupom);
    if (!marcar(rdgTipoImpressaoOrcamento, orcamento))
        m_impressaoOrcamentoLida = QString::number(orcamento);
    edtMargem->setValue(Configuracao::decimal(C::ImpressoraMargemSuperior));
    textoCombo(cbxImpressoraPadrao, Configuracao::texto(C::ImpressoraPrintPadrao));
    textoCombo(cbxImpressoraFicha, Configuracao::texto(C::ImpressoraImpFicha));
    escolherCor(cbxCorTelaVenda, Configuracao::cor(C::VendaCorTelaVenda));
}

void TfrmParametroSistema::abrirEmpresa()
{
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(app::sqlParametrosEmpresa());
    auxiliar.open();
    const app::ParametrosEmpresa p = app::lerParametrosEmpresa(auxiliar);
    memComprovante->setPlainText(p.MENS_COMPROVANTE);
    edtLocalEntrega->setText(p.LOCAL_ENT_COMPROVANTE);
    memMensagemVenda->setPlainText(p.MENS_VENDA);
    memMensagemOrcamento->setPlainText(p.MENS_ORCAMENTO);
    edtValidade->setText(p.VALIDADE_ORCAMENTO);
    edtImagemVenda->setText(p.IMAGEM_VENDA);
    edtImagemOS->setText(p.IMAGEM_OS);
    chkUsarMascaraTelCli->setChecked(p.USAR_MASCARA_TEL_CLI);
    chkValidaTelCli->setChecked(p.VALIDA_TEL_CLI);
    chkClienteInicioVenda->setChecked(p.CLIENTE_INICIO_VENDA);
    chkSenhaAlteraVenda->setChecked(p.SENHA_ALTERA_VENDA);
    marcar(rdgModeloVenda, p.MODELO_FORM_VENDA);
    marcar(rdgModeloOS, p.MODELO_FORM_OS);
    edtCopias->setValue(p.COPIA_VENDA);
    edtInicioBarra->setText(p.INICIO_BARRA);
    edtTamanhoCodProduto->setText(p.TAMANHO_COD_PRODUTO);
}

Configuracao::Valores TfrmParametroSistema::valoresConfiguracao() const
{
    Configuracao::Valores v;
    for (const EditConfiguracao &e : kCaminhos)
        v.insert(e.chave, AllTrim((this->*e.edit)->text()));
    v.insert(C::RelatoriosCarneLaser, cbxCarne->currentText());
    for (const CaixaConfiguracao &c : kCaixas)
        v.insert(c.chave, Configuracao::textoFlag(c.chave, (this->*c.caixa)->isChecked()));
    v.insert(C::ImpressoraOrcamentoCupom, indice(rdgTipoImpressaoVenda, m_impressaoVendaLida));
    v.insert(C::ImpressoraOrcamentoAvulsoCupom, indice(rdgTipoImpressaoOrcamento, m_impressaoOrcamentoLida));
    v.insert(C::ImpressoraMargemSuperior, Configuracao::textoDecimal(edtMargem->value()));
    v.insert(C::ImpressoraPrintPadrao, AllTrim(cbxImpressoraPadrao->currentText()));
    v.insert(C::ImpressoraImpFicha, AllTrim(cbxImpressoraFicha->currentText()));
    v.insert(C::VendaCorTelaVenda, CorLegada::deTexto(cbxCorTelaVenda->currentText()).texto());
    return v;
}

bool TfrmParametroSistema::gravarConfiguracao()
{
    QString erro;
    if (Configuracao::gravar(valoresConfiguracao(), &erro))
        return true;
    qel::msg::error(erro, this);
    return false;
}

data::Gravacao TfrmParametroSistema::gravarEmpresa()
{
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    if (auxiliar.isEmpty()) {
        // The row may have been created meanwhile by the company form elsewhere.
        auxiliar.close();
        auxiliar.open();
        if (auxiliar.isEmpty()) {
            qel::msg::warning(kSemEmpresa, this);
            return data::Gravacao::Corrigir;
        }
    }
    app::ParametrosEmpresa p;
    p.MENS_COMPROVANTE = memComprovante->toPlainText();
    p.LOCAL_ENT_COMPROVANTE = edtLocalEntrega->text();
    p.MENS_VENDA = memMensagemVenda->toPlainText();
    p.MENS_ORCAMENTO = memMensagemOrcamento->toPlainText();
    p.VALIDADE_ORCAMENTO = edtValidade->text();
    p.IMAGEM_VENDA = edtImagemVenda->text();
    p.IMAGEM_OS = edtImagemOS->text();
    p.USAR_MASCARA_TEL_CLI = chkUsarMascaraTelCli->isChecked();
    p.VALIDA_TEL_CLI = chkValidaTelCli->isChecked();
    p.CLIENTE_INICIO_VENDA = chkClienteInicioVenda->isChecked();
    p.SENHA_ALTERA_VENDA = chkSenhaAlteraVenda->isChecked();
    p.MODELO_FORM_VENDA = std::max(0, rdgModeloVenda->checkedId());
    p.MODELO_FORM_OS = std::max(0, rdgModeloOS->checkedId());
    p.COPIA_VENDA = int(edtCopias->value());
    p.INICIO_BARRA = edtInicioBarra->text();
    p.TAMANHO_COD_PRODUTO = edtTamanhoCodProduto->text();
    if (!app::copiarParametrosEmpresa(auxiliar, p))
        return data::Gravacao::Corrigir;
    switch (app::gravarLinhaUnica(auxiliar)) {
    case app::GravacaoLinhaUnica::Gravado:
        return data::Gravacao::Gravado;
    case app::GravacaoLinhaUnica::AlteradoPorOutro:
        // Saving again what is on screen would silently undo the other
        // workstation's change: the stored values are shown first.
        qel::msg::warning(app::MensagemAlteradoPorOutro(), this);
        abrirEmpresa();
        break;
    case app::GravacaoLinhaUnica::Recusado:
        break; // the handlers said why; the controls keep what was typed
    }
    return data::Gravacao::Corrigir;
}

void TfrmParametroSistema::SalvarConfiguracao()
{
    // The settings file is written even when the row is refused, and the
    // form stays open with what was typed when either part failed.
    const bool configuracao = gravarConfiguracao();
    const bool empresa = gravarEmpresa() == data::Gravacao::Gravado;
    if (configuracao && empresa)
        accept();
}

void TfrmParametroSistema::CorrecaoVendas()
{
    QProgressDialog progresso(QStringLiteral("Corrigindo a descrição dos produtos nas vendas..."),
                              QStringLiteral("Cancelar"), 0, 0, this);
    progresso.setWindowTitle(QLatin1String(qel::msg::kTitle));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(400);
    progresso.setAutoReset(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    app::ResultadoCorrecao resultado;
    try {
        resultado = app::CorrigirVendas(Dados->Conexao, [&progresso](int feitos, int total) {
            progresso.setMaximum(total);
            progresso.setValue(feitos);
            return !progresso.wasCanceled();
        });
    } catch (const fb::Error &erro) {
        progresso.reset();
        QApplication::restoreOverrideCursor();
        qel::msg::error(data::mensagemReconciliacao(ds::ApplyError::fromServer(erro), ds::UpdateKind::Modify).texto
                            + QStringLiteral("\n\nNenhuma venda foi alterada."),
                        this);
        return;
    }
    progresso.reset();
    QApplication::restoreOverrideCursor();
    if (resultado.cancelada)
        qel::msg::information(QStringLiteral("Correção cancelada. Nenhuma venda foi alterada."), this);
    else if (resultado.produtos > 0)
        qel::msg::information(QStringLiteral("Correção realizada com sucesso! Tecle <ENTER>."), this);
}
