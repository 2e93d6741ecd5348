/*
 * Runs the service-order form from a new or loaded order to its saving. m_itens holds the lines,
 * m_ordem reads and writes the stored order, and m_estado decides which controls are enabled. An
 * entry goes through look-up, validation, a size check and insertion, then adds to the running
 * m_total; CalcularTotais later recomputes the total with discounts and travel. GravarOrdemServico
 * collects the fields, stores them and ends in Preparar, which empties the form. Preparar keeps an
 * order just once, when AbrirExistente and m_carregada are both set before the form is shown.
 */
#include "sales/os/untEmissaoOS.h"

#include "kit/acesso/UsuarioLogado.h"

#include "kit/cadastro/LargurasColunas.h"

#include "data/untDados.h"
#include "kit/acesso/untAcessoSenha.h"
#include "kit/dialogs/untMensagens.h"
#include "kit/documento/ConsultasEstoque.h"
#include "kit/documento/GradeItens.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "sales/balcao/untControleParcelamento.h"
#include "util/untBiblioteca.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using qel::Money;
using documento::nomeado;
using documento::rotulado;

namespace {

// A line whose total, or the order's total with it, is beyond what the
// program keeps is refused before it is added.
bool cabeNaOS(QWidget *form, Money total, Money linha)
{
    // The line is tested alone first and then together with the total; a sum out of range gives
    // nothing. Callers ask before they touch the list, so a refusal leaves lines, total and typed
    // fields as they were.
    if (linha.inRange() && Money::checkedSum(total, linha))
        return true;
    qel::msg::warning(QString::fromUtf8(qel::kMsgTooLarge), form);
    return false;
}

// A figure edited in place: the line's total and the sum of all lines stay
// within what the program keeps, or the edit is refused.
bool cabeNaGrade(const vendas::ItensOS &lista, int linha, Money quant, Money valor)
{
    // The edited line enters with its new figures and is skipped in the loop, so it is not counted
    // twice. With lines of 10, 20 and 30 and the second edited to 2 x 25, the sum is 50 + 10 + 30
    // = 90. An overflow at one step ends the loop and refuses the edit.
    std::optional<Money> soma = Money::checkedProduct(quant, valor);
    for (int l = 0; soma && l < lista.tamanho(); ++l)
        if (l != linha)
            soma = Money::checkedSum(*soma, lista.at(l).nTotal());
    return soma.has_value();
}

// The entry fields and the grid share these formats, so a quantity or an amount looks the same in
// both.
constexpr char kQuantidade[] = ",0.000";
constexpr char kMoeda[] = "#,0.00";
constexpr char kInteiro[] = "0";
constexpr char kMascaraHora[] = "!99:99:99;1; ";
constexpr char kMsgInformeDados[] = "Informe os dados corretamente! Tecle <ENTER>.";
constexpr char kMsgClienteNaoEncontrado[] = "Cliente não encontrado! Tecle <ENTER>.";
constexpr char kMsgVeiculoNaoEncontrado[] = "Veículo não encontrado! Tecle <ENTER>.";
constexpr char kMsgNaoPodeExcluir[] = "O. S. não pode ser excluida! Tecle <ENTER>.";

// Column widths of VEICULO, ORDESERV and ITENSERV the edits stop at.
constexpr int kTamanhoNome = 60; // the look-ups' names

// The width of a column the form writes (0 when unknown: no limit).
int largura(const char *tabela, const char *coluna)
{
    // Makes a reader for a single column, so the database must be connected when the form is
    // built. montarDados keeps one reader instead, because it needs five columns of the same
    // table.
    return cadastro::LargurasColunas(Dados->Conexao, QLatin1String(tabela)).largura(QLatin1String(coluna));
}

// For literals and constants with accented letters: their bytes are UTF-8, and QLatin1String would
// turn each accented letter into two wrong characters.
QString utf8(const char *texto)
{
    return QString::fromUtf8(texto);
}

// A value the edit holds: text that is not a number counts as nothing.
Money valorDe(const qel::CurrencyEdit *edit)
{
    // Money() is zero, so validation, sums and saving see 0 instead of a half-typed figure.
    return edit->hasValidText() ? edit->value() : Money();
}

// Returns the edit it was given, so the call can wrap the creation of the field. Only the user is
// kept out: the look-ups still fill these fields with setText or setValue.
QLineEdit *somenteLeitura(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

qel::CurrencyEdit *quantia(QWidget *pai, const char *nome, const char *formato)
{
    auto *edit = nomeado(new qel::CurrencyEdit(pai), nome);
    edit->setDisplayFormat(QLatin1String(formato));
    return edit;
}

// A list that also takes typed text, in capitals, within the column's width.
QComboBox *listaDigitavel(QWidget *pai, const char *nome, int tamanho)
{
    auto *lista = nomeado(new QComboBox(pai), nome);
    // Has to come first: a combo box has no line edit until it is editable, and the length limit
    // and the capitals work on that line edit.
    lista->setEditable(true);
    // Without this, Enter would add the typed text to the list as a new entry.
    lista->setInsertPolicy(QComboBox::NoInsert);
    cadastro::limitarTexto(lista, tamanho);
    documento::maiusculas(lista->lineEdit());
    return lista;
}

// The list emptied and filled in the query's order, its first entry chosen;
// `manter` puts back the text it showed.
void preencher(QComboBox *lista, const QStringList &itens, bool manter)
{
    // Text and choice are read before clear, which loses both.
    const QString anterior = lista->currentText();
    // Tells "nothing chosen" from a choice: a list counts as filled when an entry is selected or,
    // if it is editable, when text was typed into it.
    const bool tinha = lista->currentIndex() >= 0 || (lista->isEditable() && !anterior.isEmpty());
    lista->clear();
    lista->addItems(itens);
    lista->setCurrentIndex(itens.isEmpty() ? -1 : 0);
    if (!manter)
        return;
    // A list that showed nothing goes on showing nothing; otherwise the first entry, chosen above,
    // would pass for a choice of the user.
    if (!tinha) {
        lista->setCurrentIndex(-1);
        return;
    }
    // The text may now stand at another index or be gone from the list. If it is gone, an editable
    // list keeps it as typed text, while a fixed list ends with nothing chosen.
    const int indice = lista->findText(anterior, Qt::MatchExactly);
    lista->setCurrentIndex(indice);
    if (indice < 0 && lista->isEditable())
        lista->setEditText(anterior);
}

// The entry of a list: its item when the text is one, else the text.
void escolher(QComboBox *lista, const QString &texto)
{
    // An empty text is not searched for, since it means "no choice" and could otherwise hit an
    // empty entry. The index is set before the text, because setting the index rewrites what the
    // line edit shows.
    const int indice = texto.isEmpty() ? -1 : lista->findText(texto, Qt::MatchExactly);
    lista->setCurrentIndex(indice);
    if (indice < 0 && lista->isEditable())
        lista->setEditText(texto);
}

// The three values a quick search hands back. What they hold depends on the profile: for services
// and loose parts, descricao carries the reference and complemento the description.
struct Escolha {
    QString codigo;
    QString descricao;
    QString complemento;
};

// The quick search of a profile, shown modally; the three columns chosen
// (empty: nothing chosen). `cliente`: the owner of a vehicle "Incluir" adds.
Escolha pesquisaRapida(QWidget *pai, const search::PerfilPesquisa &p, const QString &cliente = {})
{
    // Stays empty unless the search ends with its result callback, so callers test codigo to learn
    // whether something was chosen.
    Escolha escolha;
    // The call takes eight widths. QList::value gives 0 for a missing index, so a profile may list
    // fewer without reading past the end.
    const QList<int> &l = p.larguras;
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        pai,
        [&](TfrmPesquisaRapidaPadrao &f) {
            f.CodigoCliente = cliente;
            f.ConfigurarPesquisa(p.titulo, p.tabela, p.orderBy, p.where, p.campos, p.campos, p.titulos, p.numColunas,
                                 l.value(0), l.value(1), l.value(2), l.value(3), l.value(4), l.value(5), l.value(6),
                                 l.value(7), p.parametros);
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) {
            escolha = {f.RetornoCodigo, f.RetornoDescricao, f.RetornoComplemento};
        });
    return escolha;
}

} // namespace

// The order of the steps matters: the layouts need the panels the first builders make, montarGrade
// needs the grid from montarItens, and ligar needs the buttons and the model. The choice lists are
// not filled here; that happens when the form is shown, or earlier if an order is loaded first.
TfrmEmissaoOS::TfrmEmissaoOS(QWidget *parent)
    : qel::QelForm(parent)
    , m_ordem(*Dados)
{
    setObjectName(QStringLiteral("frmEmissaoOS"));
    setWindowTitle(utf8("Controle de Orçamento e Ordem de Serviço"));
    // Fixed border, no border icons: only "Fechar" closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // The name goes into the audit log, and the id stands as the changing user when altering an
    // order asks for no password.
    IdUsuarioLogado = acesso::usuarioLogado().id;
    NomeUsuarioLogado = acesso::usuarioLogado().nome;

    montarCabecalho();
    pgctrlOS = nomeado(new QTabWidget(this), "pgctrlOS");
    montarDados();
    montarItens();
    montarRodape();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlCabecalho);
    layout->addWidget(pgctrlOS, 1);
    layout->addWidget(pnlPagamento);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(historico);
    rodape->addStretch(1);
    rodape->addWidget(pnlAcoes);
    rodape->addStretch(1);
    rodape->addWidget(fechar);
    layout->addLayout(rodape);
    resize(1010, 700);

    montarGrade();
    ligar();
    aplicarEstado(vendas::EstadoOS::Vazio);
    mostrarStatus(vendas::textoStatus(QString()));
}

TfrmEmissaoOS::~TfrmEmissaoOS() = default;

// Builds the header strip. The number and the status are read-only: the first is filled on loading
// and saving, the second through mostrarStatus.
void TfrmEmissaoOS::montarCabecalho()
{
    pnlCabecalho = nomeado(new QWidget(this), "pnlCabecalho");
    numero = somenteLeitura(nomeado(new QLineEdit(pnlCabecalho), "numero"));
    dtedtDataEmissao = nomeado(new qel::DateEdit(pnlCabecalho), "dtedtDataEmissao");
    tmrHoraEmissao = nomeado(new qel::MaskEdit(QLatin1String(kMascaraHora), pnlCabecalho), "tmrHoraEmissao");
    dtedtDataEntrega = nomeado(new qel::DateEdit(pnlCabecalho), "dtedtDataEntrega");
    edtStatus = somenteLeitura(nomeado(new QLineEdit(pnlCabecalho), "edtStatus"));
    QFont negrito = edtStatus->font();
    negrito.setBold(true);
    edtStatus->setFont(negrito);
    edtStatus->setStyleSheet(QStringLiteral("color: red;"));
    edtStatus->setAlignment(Qt::AlignCenter);
    // Measured after the bold font is set, since bold text is wider. Half as much again is left
    // around the word.
    edtStatus->setMinimumWidth(edtStatus->fontMetrics().horizontalAdvance(QStringLiteral("FINALIZADO")) * 3 / 2);
    btbtnAbrirOS = qel::namedButton(pnlCabecalho, "btbtnAbrirOS", QStringLiteral("Abrir OS"), "document-open");
    cmbbxTipoOS = nomeado(new QComboBox(pnlCabecalho), "cmbbxTipoOS");
    // The position is the stored value: cabecalhoDigitado writes 1 for "SIM" and 0 otherwise, and
    // loading uses tipoOS as the index. A new entry may therefore not be put before these two.
    cmbbxTipoOS->addItems({utf8("NÃO"), QStringLiteral("SIM")});
    btbtnNovo = qel::namedButton(pnlCabecalho, "btbtnNovo", QStringLiteral("Nova O. S."), "document-new");
    btbtnBuscarOS = qel::namedButton(pnlCabecalho, "btbtnBuscarOS", QStringLiteral("Buscar O. S."), "edit-find");

    auto *grade = new QGridLayout(pnlCabecalho);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(rotulado(QStringLiteral("Num. O.S"), numero, pnlCabecalho), 0, 0);
    auto *emissao = new QWidget(pnlCabecalho);
    auto *linhaEmissao = new QHBoxLayout(emissao);
    linhaEmissao->setContentsMargins(0, 0, 0, 0);
    linhaEmissao->addWidget(dtedtDataEmissao);
    linhaEmissao->addWidget(tmrHoraEmissao);
    grade->addWidget(rotulado(utf8("Data Emissão"), emissao, pnlCabecalho), 0, 1);
    grade->addWidget(rotulado(QStringLiteral("Data Entrega"), dtedtDataEntrega, pnlCabecalho), 0, 2);
    grade->addWidget(rotulado(QStringLiteral("Status"), edtStatus, pnlCabecalho), 0, 3);
    grade->addWidget(btbtnAbrirOS, 0, 4, Qt::AlignBottom);
    grade->addWidget(rotulado(QStringLiteral("O.S. AVULSA"), cmbbxTipoOS, pnlCabecalho), 0, 5);
    grade->addWidget(btbtnNovo, 0, 6, Qt::AlignBottom);
    grade->addWidget(btbtnBuscarOS, 0, 7, Qt::AlignBottom);
    grade->setColumnStretch(3, 1);
}

// Builds the first tab. The customer fields beside the code are read-only and come from look-ups,
// while the vehicle's fields can be edited and are saved with the order's header.
void TfrmEmissaoOS::montarDados()
{
    tbshtDados = nomeado(new QWidget(pgctrlOS), "tbshtDados");
    QWidget *p = tbshtDados;
    cmbedtCliente = nomeado(new qel::SearchEdit(p), "cmbedtCliente");
    cmbedtCliente->setMaxLength(11);
    edtNomeCliente = somenteLeitura(nomeado(new QLineEdit(p), "edtNomeCliente"));
    edtFantasia = somenteLeitura(nomeado(new QLineEdit(p), "edtFantasia"));
    Tel1 = somenteLeitura(nomeado(new QLineEdit(p), "Tel1"));
    Celular = somenteLeitura(nomeado(new QLineEdit(p), "Celular"));
    edtContato = somenteLeitura(nomeado(new QLineEdit(p), "edtContato"));
    cmbedtVeiculo = nomeado(new qel::SearchEdit(p), "cmbedtVeiculo");
    cmbedtVeiculo->setMaxLength(11);
    // Makes a capitals-only field that stops at the width of its column, so that a text too long
    // for the column cannot be typed.
    auto maiuscula = [p](const char *nome, int tamanho) {
        auto *edit = nomeado(new qel::UpperCaseEdit(p), nome);
        cadastro::limitarTexto(edit, tamanho);
        return edit;
    };
    const cadastro::LargurasColunas veiculo(Dados->Conexao, QStringLiteral("VEICULO"));
    edtDescricao = maiuscula("edtDescricao", veiculo.largura(QStringLiteral("DESCRICAO")));
    edtModelo = maiuscula("edtModelo", veiculo.largura(QStringLiteral("MODELO")));
    edtMarca = maiuscula("edtMarca", veiculo.largura(QStringLiteral("MARCA")));
    edtSerie = maiuscula("edtSerie", veiculo.largura(QStringLiteral("COR"))); // the series is kept in COR
    edtKm = maiuscula("edtKm", veiculo.largura(QStringLiteral("KM")));
    // Not editable, unlike the list after it: the company vehicle has to be an entry of the list
    // or nothing.
    cmbbxVeiculoEmpresa = nomeado(new QComboBox(p), "cmbbxVeiculoEmpresa");
    cmbbxResponsavel = listaDigitavel(p, "cmbbxResponsavel", largura("ORDESERV", "RESPONSAVEL"));
    auto *usuario = nomeado(new QGroupBox(utf8("Usuário"), p), "grpbxUsuario");
    edtUsuarioCria = somenteLeitura(nomeado(new QLineEdit(usuario), "edtUsuarioCria"));
    edtUsuarioAltera = somenteLeitura(nomeado(new QLineEdit(usuario), "edtUsuarioAltera"));
    auto *usuarios = new QHBoxLayout(usuario);
    usuarios->addWidget(rotulado(QStringLiteral("Criado por"), edtUsuarioCria, usuario));
    usuarios->addWidget(rotulado(QStringLiteral("Alterado por"), edtUsuarioAltera, usuario));
    mmObservacao = nomeado(new QPlainTextEdit(p), "mmObservacao");
    mmObservacao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the notes instead of being typed into them.
    mmObservacao->setTabChangesFocus(true);

    auto *grade = new QGridLayout(p);
    grade->addWidget(rotulado(QStringLiteral("Cod. Cliente *"), cmbedtCliente, p), 0, 0);
    grade->addWidget(rotulado(QStringLiteral("Nome do cliente"), edtNomeCliente, p), 0, 1, 1, 2);
    grade->addWidget(rotulado(QStringLiteral("Nome Fantasia / Apelido"), edtFantasia, p), 0, 3, 1, 2);
    grade->addWidget(rotulado(QStringLiteral("Telefone"), Tel1, p), 1, 0);
    grade->addWidget(rotulado(QStringLiteral("Celular"), Celular, p), 1, 1);
    grade->addWidget(rotulado(QStringLiteral("Contato"), edtContato, p), 1, 2, 1, 3);
    grade->addWidget(rotulado(utf8("Equip/Veículo"), cmbedtVeiculo, p), 2, 0);
    grade->addWidget(rotulado(utf8("Descrição"), edtDescricao, p), 2, 1, 1, 2);
    grade->addWidget(rotulado(QStringLiteral("Modelo"), edtModelo, p), 2, 3, 1, 2);
    grade->addWidget(rotulado(QStringLiteral("Marca"), edtMarca, p), 3, 0);
    grade->addWidget(rotulado(utf8("Série"), edtSerie, p), 3, 1);
    grade->addWidget(rotulado(QStringLiteral("Horas/Km"), edtKm, p), 3, 2);
    grade->addWidget(rotulado(utf8("Veículo da Empresa"), cmbbxVeiculoEmpresa, p), 3, 3);
    grade->addWidget(rotulado(utf8("Responsável"), cmbbxResponsavel, p), 3, 4);
    grade->addWidget(usuario, 4, 0, 1, 5);
    grade->addWidget(rotulado(utf8("Observações"), mmObservacao, p), 5, 0, 1, 5);
    grade->setRowStretch(5, 1);
    for (int c = 0; c < 5; ++c)
        grade->setColumnStretch(c, 1);
    pgctrlOS->addTab(tbshtDados, QStringLiteral("Dados da OS"));
}

// Builds the second tab: three entry groups for products, services and third-party work, the grid
// they feed, and the travel expenses. Each entry group has its own "Incluir" button and its own
// order field.
void TfrmEmissaoOS::montarItens()
{
    tbshtProdutos = nomeado(new QWidget(pgctrlOS), "tbshtProdutos");
    QWidget *p = tbshtProdutos;

    grpbxProdutos = nomeado(new QGroupBox(QStringLiteral("Produtos"), p), "grpbxProdutos");
    // g is the group being filled. Fields made with it become its children, so it has to be moved
    // to the next group before that group's fields are created.
    QWidget *g = grpbxProdutos;
    edtCodigoProduto = nomeado(new qel::SearchEdit(g), "edtCodigoProduto");
    edtCodigoProduto->setMaxLength(documento::kTamanhoCodigoProduto);
    // Description, reference and stock are filled by ConsultarProduto; the user types the code,
    // value, quantity, order and employee.
    edtDescricaoProduto = somenteLeitura(nomeado(new QLineEdit(g), "edtDescricaoProduto"));
    edtReferencia = somenteLeitura(nomeado(new QLineEdit(g), "edtReferencia"));
    edtEstoque = quantia(g, "edtEstoque", kQuantidade);
    somenteLeitura(edtEstoque);
    crrncedtValorProduto = quantia(g, "crrncedtValorProduto", kMoeda);
    crrncedtQuantProduto = quantia(g, "crrncedtQuantProduto", kQuantidade);
    crrncedtOrdemProduto = quantia(g, "crrncedtOrdemProduto", kInteiro);
    crrncedtOrdemProduto->setAlignment(Qt::AlignCenter);
    cmbbxFuncionarioProduto = listaDigitavel(g, "cmbbxFuncionarioProduto", kTamanhoNome);
    incluir = qel::namedButton(g, "incluir", QStringLiteral("Incluir"), "list-add");
    auto *produtos = new QGridLayout(g);
    produtos->addWidget(rotulado(QStringLiteral("Código/Refer."), edtCodigoProduto, g), 0, 0);
    produtos->addWidget(rotulado(utf8("Descrição do Produto"), edtDescricaoProduto, g), 0, 1, 1, 3);
    produtos->addWidget(rotulado(utf8("Referência"), edtReferencia, g), 0, 4);
    produtos->addWidget(rotulado(QStringLiteral("Estoque"), edtEstoque, g), 0, 5);
    produtos->addWidget(rotulado(utf8("Valor Unitário"), crrncedtValorProduto, g), 1, 0);
    produtos->addWidget(rotulado(QStringLiteral("Quant."), crrncedtQuantProduto, g), 1, 1);
    produtos->addWidget(rotulado(QStringLiteral("Ordem"), crrncedtOrdemProduto, g), 1, 2);
    produtos->addWidget(rotulado(utf8("Funcionário"), cmbbxFuncionarioProduto, g), 1, 3, 1, 2);
    produtos->addWidget(incluir, 1, 5, Qt::AlignBottom);
    produtos->setColumnStretch(3, 1);

    grpbxServicos = nomeado(new QGroupBox(utf8("Serviços"), p), "grpbxServicos");
    g = grpbxServicos;
    edtDescricaoServico = nomeado(new qel::UpperCaseEdit(g), "edtDescricaoServico");
    // The description may be typed freely, without a registered service, so it is limited by the
    // column of the line that stores it.
    cadastro::limitarTexto(edtDescricaoServico, largura("ITENSERV", "DESCPRODUTO"));
    btbtnServico = nomeado(new qel::SearchEdit(g), "btbtnServico");
    btbtnServico->setMaxLength(11);
    cmbbxFuncionarioServico = listaDigitavel(g, "cmbbxFuncionarioServico", kTamanhoNome);
    crrncedtValorServico = quantia(g, "crrncedtValorServico", kMoeda);
    crrncedtQuantServico = quantia(g, "crrncedtQuantServico", kQuantidade);
    crrncedtOrdemServico = quantia(g, "crrncedtOrdemServico", kInteiro);
    crrncedtOrdemServico->setAlignment(Qt::AlignCenter);
    incluirservico = qel::namedButton(g, "incluirservico", QStringLiteral("Incluir"), "list-add");
    auto *servicos = new QGridLayout(g);
    servicos->addWidget(rotulado(utf8("Descrição do Serviço"), edtDescricaoServico, g), 0, 0, 1, 3);
    servicos->addWidget(rotulado(utf8("Código"), btbtnServico, g), 0, 3);
    servicos->addWidget(rotulado(utf8("Funcionário"), cmbbxFuncionarioServico, g), 0, 4, 1, 2);
    servicos->addWidget(rotulado(utf8("Valor Unitário"), crrncedtValorServico, g), 1, 0);
    servicos->addWidget(rotulado(QStringLiteral("Quant."), crrncedtQuantServico, g), 1, 1);
    servicos->addWidget(rotulado(QStringLiteral("Ordem"), crrncedtOrdemServico, g), 1, 2);
    servicos->addWidget(incluirservico, 1, 5, Qt::AlignBottom);
    servicos->setColumnStretch(0, 1);

    grpbxAvulso = nomeado(new QGroupBox(utf8("Serviço de Terceiros"), p), "grpbxAvulso");
    g = grpbxAvulso;
    edtDescricaoAvulso = nomeado(new qel::UpperCaseEdit(g), "edtDescricaoAvulso");
    cadastro::limitarTexto(edtDescricaoAvulso, largura("ITENSERV", "DESCPRODUTO"));
    btbtnPecaAvulsa = nomeado(new qel::SearchEdit(g), "btbtnPecaAvulsa");
    btbtnPecaAvulsa->setMaxLength(11);
    cmbbxFornecedor = listaDigitavel(g, "cmbbxFornecedor", kTamanhoNome);
    cmbbxFuncionarioAvulso = listaDigitavel(g, "cmbbxFuncionarioAvulso", kTamanhoNome);
    // The amount for the whole job: this group has no quantity field, and IncluirAvulso adds this
    // value to the total as it stands.
    crrncedtValorAvulso = quantia(g, "crrncedtValorAvulso", kMoeda);
    crrncedtOrdemAvulso = quantia(g, "crrncedtOrdemAvulso", kInteiro);
    crrncedtOrdemAvulso->setAlignment(Qt::AlignCenter);
    incluiravulso = qel::namedButton(g, "incluiravulso", QStringLiteral("Incluir"), "list-add");
    for (QComboBox *nomes : {cmbbxFornecedor, cmbbxFuncionarioAvulso, cmbbxFuncionarioServico})
        nomes->setMinimumWidth(160);
    auto *avulsos = new QGridLayout(g);
    avulsos->addWidget(rotulado(utf8("Descrição"), edtDescricaoAvulso, g), 0, 0, 1, 3);
    avulsos->addWidget(rotulado(utf8("Código"), btbtnPecaAvulsa, g), 0, 3);
    avulsos->addWidget(rotulado(QStringLiteral("Fornecedor"), cmbbxFornecedor, g), 0, 4, 1, 2);
    avulsos->addWidget(rotulado(utf8("Funcionário"), cmbbxFuncionarioAvulso, g), 1, 0, 1, 2);
    avulsos->addWidget(rotulado(QStringLiteral("Valor Total"), crrncedtValorAvulso, g), 1, 2);
    avulsos->addWidget(rotulado(QStringLiteral("Ordem"), crrncedtOrdemAvulso, g), 1, 3);
    avulsos->addWidget(incluiravulso, 1, 5, Qt::AlignBottom);
    avulsos->setColumnStretch(0, 1);

    grpbxItens = nomeado(new QGroupBox(utf8("Relação de peças e Serviços (Selecione e pressione DELETE para excluir)"), p),
                         "grpbxItens");
    dbgrdDados = nomeado(new documento::GradeItens(grpbxItens), "dbgrdDados");
    btbtnRegistroAnterior = qel::namedButton(grpbxItens, "btbtnRegistroAnterior", QString(), "go-up");
    btbtnRegistroAnterior->setToolTip(QStringLiteral("Subir o item"));
    btbtnRegistroProximo = qel::namedButton(grpbxItens, "btbtnRegistroProximo", QString(), "go-down");
    btbtnRegistroProximo->setToolTip(QStringLiteral("Descer o item"));
    auto *itens = new QGridLayout(grpbxItens);
    itens->addWidget(dbgrdDados, 0, 0, 3, 1);
    itens->addWidget(btbtnRegistroAnterior, 0, 1);
    itens->addWidget(btbtnRegistroProximo, 1, 1);
    itens->setRowStretch(2, 1);

    // Travel is no line of the grid: its fields belong to the order's header, and its value enters
    // the total through CalcularTotais.
    grpbxLocomocao = nomeado(new QGroupBox(utf8("Despesas de Locomoção"), p), "grpbxLocomocao");
    g = grpbxLocomocao;
    edtLocomocao = nomeado(new qel::UpperCaseEdit(g), "edtLocomocao");
    cadastro::limitarTexto(edtLocomocao, largura("ORDESERV", "LOCOMOCAO"));
    edtKmLocomocao = quantia(g, "edtKmLocomocao", kInteiro);
    crrncedtValorLocomocao = quantia(g, "crrncedtValorLocomocao", kMoeda);
    cmbbxFuncionarioLoc = listaDigitavel(g, "cmbbxFuncionarioLoc", kTamanhoNome);
    auto *locomocao = new QGridLayout(g);
    locomocao->addWidget(edtLocomocao, 0, 0, 1, 4);
    locomocao->addWidget(rotulado(QStringLiteral("Km"), edtKmLocomocao, g), 1, 0);
    locomocao->addWidget(rotulado(QStringLiteral("Valor"), crrncedtValorLocomocao, g), 1, 1);
    locomocao->addWidget(rotulado(utf8("Funcionário"), cmbbxFuncionarioLoc, g), 1, 2, 1, 2);
    locomocao->setColumnStretch(3, 1);

    auto *layout = new QGridLayout(p);
    layout->addWidget(grpbxProdutos, 0, 0, 1, 2);
    layout->addWidget(grpbxServicos, 1, 0);
    layout->addWidget(grpbxAvulso, 1, 1);
    layout->addWidget(grpbxItens, 2, 0, 1, 2);
    layout->addWidget(grpbxLocomocao, 3, 0, 1, 2);
    layout->setRowStretch(2, 1);
    pgctrlOS->addTab(tbshtProdutos, utf8("Produtos e Serviços"));
}

// Builds the payment strip and the buttons. "Histórico" and "Fechar" are children of the form and
// not of pnlAcoes, so disabling the action panel does not take them along.
void TfrmEmissaoOS::montarRodape()
{
    pnlPagamento = nomeado(new QWidget(this), "pnlPagamento");
    cmbbxFormaPagamento = listaDigitavel(pnlPagamento, "cmbbxFormaPagamento", kTamanhoNome);
    descontoServico = quantia(pnlPagamento, "descontoServico", kMoeda);
    desconto = quantia(pnlPagamento, "desconto", kMoeda);
    crrncedtTotal = quantia(pnlPagamento, "crrncedtTotal", kMoeda);
    // Shows what mostrarTotal puts in. The exact figure is in m_total, and that is the one that
    // gets saved.
    somenteLeitura(crrncedtTotal);
    QFont grande = crrncedtTotal->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    crrncedtTotal->setFont(grande);
    crrncedtTotal->setAlignment(Qt::AlignRight);
    auto *pagamento = new QHBoxLayout(pnlPagamento);
    pagamento->setContentsMargins(0, 0, 0, 0);
    pagamento->addWidget(rotulado(QStringLiteral("Forma de Pagamento"), cmbbxFormaPagamento, pnlPagamento), 2);
    pagamento->addWidget(rotulado(utf8("Desc. Serviço"), descontoServico, pnlPagamento), 1);
    pagamento->addWidget(rotulado(QStringLiteral("Desc. Produto"), desconto, pnlPagamento), 1);
    pagamento->addWidget(rotulado(QStringLiteral("Valor Total"), crrncedtTotal, pnlPagamento), 1);

    historico = qel::namedButton(this, "historico", utf8("Histórico"), "view-history");
    pnlAcoes = nomeado(new QWidget(this), "pnlAcoes");
    finalizar = qel::namedButton(pnlAcoes, "finalizar", QStringLiteral("Finalizar O. S."), "dialog-ok-apply");
    imprimir = qel::namedButton(pnlAcoes, "imprimir", QStringLiteral("Imprimir"), "document-print");
    // With this policy a right click emits customContextMenuRequested, which ligar connects to
    // mnImprimir; a left click still prints.
    imprimir->setContextMenuPolicy(Qt::CustomContextMenu);
    mnImprimir = nomeado(new QMenu(imprimir), "mnImprimir");
    mnImprimir->addAction(QStringLiteral("Editar Relatorio"), this,
                          qel::guarded([this] { vendas::servicosOS().editarRelatorio(this); }));
    salvaorcamento = qel::namedButton(pnlAcoes, "salvaorcamento", QStringLiteral("Salvar O. S."), "document-save");
    excluir = qel::namedButton(pnlAcoes, "excluir", utf8("Excluir Orçam."), "edit-delete");
    btbtnCancelar = qel::namedButton(pnlAcoes, "btbtnCancelar", QStringLiteral("Cancelar"), "dialog-cancel");
    auto *acoes = new QHBoxLayout(pnlAcoes);
    acoes->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {finalizar, imprimir, salvaorcamento, excluir, btbtnCancelar})
        acoes->addWidget(b);
    fechar = qel::namedButton(this, "fechar", QStringLiteral("Fechar"), "window-close");
}

void TfrmEmissaoOS::montarGrade()
{
    // The lambdas below refer to m_itens itself. Loading an order assigns into that list instead
    // of replacing the object, so the model goes on reading the current lines.
    vendas::ItensOS &lista = m_itens;
    m_modelo = new documento::ModeloItens([&lista] { return lista.tamanho(); }, this);
    const QColor editavel(176, 176, 176);
    auto dinheiro = [](Money valor, const char *formato) { return qel::fmt::formatMoney(valor, QLatin1String(formato)); };
    auto numeroDigitado = [](const QString &digitado) { return qel::fmt::parseMoney(digitado); };
    // The first function of a column reads a cell and the second writes it; an empty second
    // function means the column has no writer. Description, unit value and quantity have one, and
    // they carry the editavel colour.
    m_modelo->definirColunas({
        {QStringLiteral("Ord."), [&lista](int l) { return QString::number(lista.at(l).ordem); }, {}, 40, true},
        {QStringLiteral("Tipo"), [&lista](int l) { return lista.at(l).tipo; }, {}, 40},
        {utf8("Referência"), [&lista](int l) { return lista.at(l).referencia; }, {}, 100},
        {utf8("Descrição"), [&lista](int l) { return lista.at(l).descricao; },
         [&lista](int l, const QString &t) {
             // Trimmed and put in capitals, as the entry fields of the form do with a typed
             // description.
             lista[l].descricao = AllTrim(t).toUpper();
             return true;
         },
         260, false, largura("ITENSERV", "DESCPRODUTO"), editavel},
        {QStringLiteral("Unid."), [&lista](int l) { return lista.at(l).unidade; }, {}, 45},
        {QStringLiteral("Val. Unit."), [&lista, dinheiro](int l) { return dinheiro(lista.at(l).valor, kMoeda); },
         [&lista, numeroDigitado](int l, const QString &t) {
             // The new value is checked with the line's present quantity before the line is
             // touched. Returning false refuses the edit, so a text that is no number or an amount
             // too large leaves the old figure in place.
             const std::optional<Money> valor = numeroDigitado(t);
             if (!valor || !cabeNaGrade(lista, l, lista.at(l).quant, *valor))
                 return false;
             lista.alterarValor(l, *valor);
             return true;
         },
         80, true, 0, editavel},
        {QStringLiteral("Quant."), [&lista, dinheiro](int l) { return dinheiro(lista.at(l).quant, kQuantidade); },
         [&lista, numeroDigitado](int l, const QString &t) {
             // The mirror of the case above: the new quantity is tested with the line's present
             // unit value. The order's total follows when the grid is left, through
             // CalcularTotais.
             const std::optional<Money> valor = numeroDigitado(t);
             if (!valor || !cabeNaGrade(lista, l, *valor, lista.at(l).valor))
                 return false;
             lista.alterarQuantidade(l, *valor);
             return true;
         },
         70, true, 0, editavel},
        {QStringLiteral("Valor Total"), [&lista, dinheiro](int l) { return dinheiro(lista.at(l).nTotal(), kMoeda); }, {},
         90, true},
        {QStringLiteral("Func./Fornec."), [&lista](int l) { return lista.at(l).executante; }, {}, 140},
        {utf8("Usuário"), [&lista](int l) { return lista.at(l).nomeUsuario; }, {}, 90},
    });
    m_modelo->definirCor([](int) { return QColor(Qt::black); });
    // The row colour tells service, product and third-party lines apart. Another type gets an
    // invalid QColor, that is, no colour of its own.
    m_modelo->definirFundo([&lista](int l) {
        const QString &tipo = lista.at(l).tipo;
        if (tipo == QLatin1String(vendas::kLinhaServico))
            return QColor(206, 227, 206);
        if (tipo == QLatin1String(vendas::kLinhaProduto))
            return QColor(200, 251, 250);
        if (tipo == QLatin1String(vendas::kLinhaTerceiro))
            return QColor(255, 204, 204);
        return QColor();
    });
    dbgrdDados->setModel(m_modelo);
    connect(m_modelo, &documento::ModeloItens::valorRecusado, this,
            [this] { qel::msg::warning(utf8(kMsgInformeDados), this); });
}

// Connects the controls to the methods of the form. It runs once, after the builders, since it
// reads the pointers they set; calling it twice would run each action twice.
void TfrmEmissaoOS::ligar()
{
    // For actions without arguments. The member pointer is captured by value, because the
    // connection outlives this call. Actions that need an argument are connected one by one below.
    auto clique = [this](QPushButton *b, void (TfrmEmissaoOS::*acao)()) {
        connect(b, &QPushButton::clicked, this, qel::guarded([this, acao] { (this->*acao)(); }));
    };
    clique(btbtnNovo, &TfrmEmissaoOS::NovaOrdem);
    clique(btbtnBuscarOS, &TfrmEmissaoOS::BuscarOS);
    clique(btbtnAbrirOS, &TfrmEmissaoOS::AbrirOS);
    clique(historico, &TfrmEmissaoOS::Historico);
    clique(excluir, &TfrmEmissaoOS::Excluir);
    clique(btbtnCancelar, &TfrmEmissaoOS::Preparar);
    clique(fechar, &TfrmEmissaoOS::Fechar);
    clique(incluir, &TfrmEmissaoOS::IncluirProduto);
    clique(incluirservico, &TfrmEmissaoOS::IncluirServico);
    clique(incluiravulso, &TfrmEmissaoOS::IncluirAvulso);
    clique(btbtnRegistroAnterior, &TfrmEmissaoOS::Subir);
    clique(btbtnRegistroProximo, &TfrmEmissaoOS::Descer);
    // The mode is passed as text, and GravarOrdemServico treats whatever is not "Finalizar" as a
    // normal save.
    connect(salvaorcamento, &QPushButton::clicked, this,
            qel::guarded([this] { GravarOrdemServico(QStringLiteral("Normal")); }));
    connect(finalizar, &QPushButton::clicked, this,
            qel::guarded([this] { GravarOrdemServico(QStringLiteral("Finalizar")); }));
    connect(imprimir, &QPushButton::clicked, this, qel::guarded([this] { ImprimirOrdemServico(numero->text()); }));
    // The signal gives the position inside the button, while a popup needs screen coordinates.
    connect(imprimir, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &onde) { mnImprimir->popup(imprimir->mapToGlobal(onde)); });

    // A code field gets two actions: the first looks up the code that was typed, the second opens
    // the search.
    documento::ligarCampoCodigo(cmbedtCliente, qel::guarded([this] { ConsultarCliente(); }),
                             qel::guarded([this] { PesquisarCliente(); }));
    documento::ligarCampoCodigo(cmbedtVeiculo, qel::guarded([this] { ConsultarVeiculo(); }),
                             qel::guarded([this] { PesquisarVeiculo(); }));
    documento::ligarCampoCodigo(edtCodigoProduto, qel::guarded([this] { ConsultarProduto(); }),
                             qel::guarded([this] { PesquisarProduto(); }));
    // These two fields are connected to their search button alone; a code typed here starts no
    // look-up, and the description can be typed without one.
    connect(btbtnServico, &qel::SearchEdit::searchClicked, this, qel::guarded([this] { PesquisarServico(); }));
    connect(btbtnPecaAvulsa, &qel::SearchEdit::searchClicked, this, qel::guarded([this] { PesquisarPecaAvulsa(); }));

    // Leaving a discount, the travel value or the grid recomputes the totals.
    for (qel::CurrencyEdit *edit : {desconto, descontoServico, crrncedtValorLocomocao})
        connect(edit, &QLineEdit::editingFinished, this, qel::guarded([this] { CalcularTotais(); }));
    connect(dbgrdDados, &documento::GradeItens::saiu, this, qel::guarded([this] { CalcularTotais(); }));
    // The row is asked for when the signal arrives, so it is the line current at that moment;
    // ExcluirItem checks that it exists.
    connect(dbgrdDados, &documento::GradeItens::excluirLinha, this,
            qel::guarded([this] { ExcluirItem(dbgrdDados->linhaAtual()); }));

    // Enter moves on everywhere but in the dates, the time and "O.S. AVULSA".
    for (QWidget *w : std::initializer_list<QWidget *>{dtedtDataEmissao, tmrHoraEmissao, dtedtDataEntrega, cmbbxTipoOS})
        keepEnter(w);
}

// ---- states and preparation -------------------------------------------------

void TfrmEmissaoOS::aplicarEstado(vendas::EstadoOS estado)
{
    // The state is kept because AbrirOS tests it later. What a state enables is decided in
    // controlesDe, so a changed rule belongs there and not in the slots.
    m_estado = estado;
    const vendas::ControlesOS c = vendas::controlesDe(estado);
    for (QPushButton *b : {btbtnNovo, btbtnBuscarOS, historico, fechar})
        b->setEnabled(c.novoBuscarHistoricoFechar);
    tbshtDados->setEnabled(c.abas);
    tbshtProdutos->setEnabled(c.abas);
    // A disabled panel disables its buttons whatever their own setting, so the flags below take
    // effect only while the panel is enabled.
    pnlAcoes->setEnabled(c.painelAcoes);
    imprimir->setEnabled(c.imprimir);
    salvaorcamento->setEnabled(c.salvar);
    excluir->setEnabled(c.excluir);
    finalizar->setEnabled(c.finalizar);
    btbtnAbrirOS->setEnabled(c.abrirOS);
}

void TfrmEmissaoOS::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Without this return, restoring the window would run Preparar and wipe the order
    // being typed.
    if (event->spontaneous())
        return;
    lerSenhaAlteraOS();
    // An order loaded before the form is shown survives this call, because AbrirExistente and
    // m_carregada are then both set.
    Preparar();
}

void TfrmEmissaoOS::lerSenhaAlteraOS()
{
    SenhaAlteraOS = vendas::senhaAlteraOS(*Dados);
}

void TfrmEmissaoOS::mostrarStatus(const QString &texto)
{
    edtStatus->setText(texto);
}

QString TfrmEmissaoOS::statusMostrado() const
{
    // Read back from the field: GravarOrdemServico and Excluir decide by the text on screen, so a
    // change to the status texts also changes those decisions.
    return AllTrim(edtStatus->text());
}

// LimparCampos empties the form's fields. What follows restores the defaults that may not stay
// blank and drops state that no field shows: the exact total, the product looked up and the two
// references. The lines are not touched here; callers clear m_itens themselves.
void TfrmEmissaoOS::limparCampos()
{
    LimparCampos(this);
    m_total = Money();
    dtedtDataEmissao->setDate(QDate::currentDate());
    cmbbxTipoOS->setCurrentIndex(0);
    mostrarStatus(vendas::textoStatus(QString()));
    m_produto.reset();
    m_referenciaServico.clear();
    m_referenciaAvulso.clear();
}

// With manterSelecao the lists keep what they showed, except the employee lists for products and
// third-party work, which go back to their first entry in either case. m_preparada tells
// CarregarOrdemServico that the lists are filled.
void TfrmEmissaoOS::preencherListas(bool manterSelecao)
{
    const vendas::ListasOS listas = vendas::lerListasOS(*Dados);
    preencher(cmbbxFormaPagamento, listas.formasPagamento, manterSelecao);
    preencher(cmbbxResponsavel, listas.funcionarios, manterSelecao);
    preencher(cmbbxFuncionarioServico, listas.funcionarios, manterSelecao);
    preencher(cmbbxFuncionarioProduto, listas.funcionarios, false);
    preencher(cmbbxFuncionarioAvulso, listas.funcionarios, false);
    preencher(cmbbxFuncionarioLoc, listas.funcionarios, manterSelecao);
    preencher(cmbbxVeiculoEmpresa, listas.veiculosEmpresa, manterSelecao);
    preencher(cmbbxFornecedor, listas.fornecedores, manterSelecao);
    m_preparada = true;
}

// Puts the form in its empty state when it is shown, after a save or a deletion, and on
// "Cancelar". Nothing is asked first, so what was typed and not saved is dropped.
void TfrmEmissaoOS::Preparar()
{
    pgctrlOS->setCurrentIndex(0);
    // Both flags are needed: AbrirExistente says an order was meant to be shown, m_carregada that
    // loading it succeeded. If the load was refused or found nothing, the form opens empty.
    const bool manter = AbrirExistente && m_carregada;
    if (!manter) {
        NovaOS = false;
        m_carregada = false;
        m_itens.limpar();
        m_ordem.novo();
        limparCampos();
        IdUsuarioCria = IdUsuarioAltera = 0;
        NomeUsuarioAltera.clear();
        // With -1 the grid is refreshed and no row is made current.
        atualizarGrade(-1);
        TotalProdutos = TotalServicos = TotalTerceiros = Money();
        aplicarEstado(vendas::EstadoOS::Vazio);
    }
    // Told to keep the choices when a loaded order stays, since refilling would otherwise put its
    // lists on their first entries.
    preencherListas(manter);
    // Valid for one call: the next Preparar, for instance after saving, empties the form again.
    AbrirExistente = false;
    if (btbtnNovo->isEnabled())
        btbtnNovo->setFocus();
}

// The password and the user's record are checked before the form is touched, so a refusal leaves
// the screen as it was. PedirSenha answers with the user's id as text, empty when refused.
void TfrmEmissaoOS::NovaOrdem()
{
    const QString liberado = PedirSenha(this, QStringLiteral("NOVA VENDA"), false);
    if (liberado.isEmpty())
        return;
    const int id = liberado.toInt();
    const std::optional<QString> nome = vendas::consultarUsuario(*Dados, id);
    if (!nome)
        return;
    // Has to come before the time and the user's name are filled in, because it would clear them.
    limparCampos();
    // A new order starts now (the time a user sees is the time stored).
    tmrHoraEmissao->setText(qel::fmt::formatTime(QTime::currentTime(), true));
    // Whoever opens a new order stands as its creator and as its last changer until it is stored.
    IdUsuarioCria = IdUsuarioAltera = id;
    NomeUsuarioAltera = *nome;
    edtUsuarioCria->setText(*nome);
    NovaOS = true;
    m_carregada = false;
    m_ordem.novo();
    m_itens.limpar();
    atualizarGrade(-1);
    aplicarEstado(vendas::EstadoOS::Nova);
    pgctrlOS->setCurrentIndex(0);
    cmbedtCliente->setFocus();
}

void TfrmEmissaoOS::CarregarOrdemServico(const QString &texto)
{
    if (AllTrim(texto).isEmpty())
        return;
    const std::optional<int> numos = documento::numeroInteiro(texto);
    // When an order is loaded before the form was first shown, showEvent has not yet read this
    // setting.
    if (!m_preparada)
        lerSenhaAlteraOS();
    int alteraId = 0;
    // With "S" the password decides who is altering the order; otherwise it is the logged-in user.
    // A refused password gives an empty text, which toInt turns into 0, and the check below stops
    // there.
    if (SenhaAlteraOS == QLatin1String("S"))
        alteraId = PedirSenha(this, QStringLiteral("ALTERA O.S."), false).toInt();
    else
        alteraId = IdUsuarioLogado;
    if (alteraId == 0 || !numos)
        return;

    // Read into a list of its own, so that a failed load leaves the lines on screen untouched. The
    // fields, flags and state also change only after the load has succeeded.
    vendas::ItensOS lidos;
    const std::optional<vendas::OrdemCarregada> o = m_ordem.carregar(*numos, lidos);
    if (!o)
        return;
    m_itens = lidos;
    const vendas::CabecalhoOS &c = o->cabecalho;

    IdUsuarioAltera = alteraId;
    // An order without a creator gives 0, which GravarOrdemServico turns back into a null value.
    IdUsuarioCria = o->idUsuario.isNull() ? 0 : o->idUsuario.toInt();
    NomeUsuarioAltera = vendas::nomeUsuario(*Dados, alteraId);
    edtUsuarioCria->setText(o->nomeUsuario);
    edtUsuarioAltera->setText(o->nomeUsuarioAltera);
    NovaOS = false;
    m_carregada = true;

    // Only a finished order gets the Finalizada state; an open order and a quotation are both
    // loaded as Carregada.
    const bool finalizada = c.fechado == QLatin1String(vendas::kFechadoFinalizado);
    aplicarEstado(finalizada ? vendas::EstadoOS::Finalizada : vendas::EstadoOS::Carregada);
    // The cursor goes to the first line, or nowhere when the order has none.
    atualizarGrade(m_itens.vazio() ? -1 : 0);

    numero->setText(c.numero);
    dtedtDataEmissao->setDate(c.dataEmissao);
    tmrHoraEmissao->setText(c.horaEmissao.isValid() ? qel::fmt::formatTime(c.horaEmissao, true) : QString());
    dtedtDataEntrega->setDate(c.dataEntrega);
    cmbbxTipoOS->setCurrentIndex(c.tipoOS);
    cmbedtCliente->setText(c.cliente);
    edtNomeCliente->setText(o->cliente.nome);
    edtFantasia->setText(o->cliente.fantasia);
    Tel1->setText(o->cliente.telefone);
    Celular->setText(o->cliente.celular);
    // No contact is filled in from the loaded order, and one left from an earlier customer would
    // be wrong here.
    edtContato->clear();
    cmbedtVeiculo->setText(c.veiculo.chave);
    edtDescricao->setText(c.veiculo.descricao);
    edtModelo->setText(c.veiculo.modelo);
    edtMarca->setText(c.veiculo.marca);
    edtSerie->setText(c.veiculo.serie);
    edtKm->setText(c.veiculo.km);
    desconto->setValue(c.descontoProduto);
    descontoServico->setValue(c.descontoServico);
    mostrarStatus(vendas::textoStatus(c.fechado));
    mmObservacao->setPlainText(c.observacao);
    edtLocomocao->setText(c.locomocao);
    edtKmLocomocao->setValue(c.kmLocomocao);
    crrncedtValorLocomocao->setValue(c.valorLocomocao);

    // Before the first show the lists are still empty. They are filled ahead of the choices below,
    // because filling puts a list on its first entry and would undo them.
    if (!m_preparada)
        preencherListas(false);
    escolher(cmbbxResponsavel, c.responsavel);
    if (!c.pagamento.isEmpty())
        escolher(cmbbxFormaPagamento, c.pagamento);
    // Nothing stored shows nothing chosen, so saving again stores nothing
    // instead of the list's first entry.
    escolher(cmbbxVeiculoEmpresa, c.veiculoEmpresa);
    escolher(cmbbxFuncionarioLoc, c.funcionarioLoc);

    // The total on screen is computed from the lines, the discounts and the travel value, so those
    // have to be set before this call.
    CalcularTotais();
    cmbedtCliente->setFocus();
}

void TfrmEmissaoOS::BuscarOS()
{
    const QString escolhida = vendas::servicosOS().buscar(this);
    if (!escolhida.isEmpty())
        CarregarOrdemServico(escolhida);
}

void TfrmEmissaoOS::Historico()
{
    // The form hands itself over, so that the history can load or print an order through it. The
    // codes go as typed and may be empty.
    vendas::servicosOS().historico(*this, AllTrim(cmbedtCliente->text()), AllTrim(cmbedtVeiculo->text()));
}

void TfrmEmissaoOS::ImprimirOrdemServico(const QString &texto)
{
    vendas::servicosOS().imprimir(this, AllTrim(texto));
}

void TfrmEmissaoOS::Fechar()
{
    m_podeFechar = true;
    accept();
}

// ---- header look-ups ---------------------------------------------------------

void TfrmEmissaoOS::PesquisarCliente()
{
    const Escolha e = pesquisaRapida(this, vendas::perfilClientesOS());
    // Without a choice the fields stay as they were. The rest of the customer's data is filled in
    // by ConsultarCliente.
    if (!e.codigo.isEmpty()) {
        cmbedtCliente->setText(e.codigo);
        edtNomeCliente->setText(e.descricao);
    }
    cmbedtCliente->setFocus();
}

// An empty code is left alone without a message; saving refuses it later. For an unknown code the
// focus goes back to the field, and the other customer fields keep what they showed.
void TfrmEmissaoOS::ConsultarCliente()
{
    if (AllTrim(cmbedtCliente->text()).isEmpty())
        return;
    const std::optional<vendas::ClienteOS> cliente = vendas::consultarClienteOS(*Dados, cmbedtCliente->text());
    if (!cliente) {
        qel::msg::plain(utf8(kMsgClienteNaoEncontrado), this);
        cmbedtCliente->setFocus();
        return;
    }
    edtNomeCliente->setText(cliente->nome);
    Tel1->setText(cliente->telefone);
    Celular->setText(cliente->celular);
    edtContato->setText(cliente->contato);
    edtFantasia->setText(cliente->fantasia);
    // The focus moves on only if it is still in the code field. If the user has already gone to
    // another field, it stays there.
    if (cmbedtCliente->hasFocus())
        cmbedtVeiculo->setFocus();
}

// The customer comes first because the list holds that customer's vehicles. The code is passed a
// second time as the owner of a vehicle added from within the search.
void TfrmEmissaoOS::PesquisarVeiculo()
{
    const QString cliente = AllTrim(cmbedtCliente->text());
    if (cliente.isEmpty()) {
        qel::msg::plain(QStringLiteral("Informe o Cliente primeiro! Tecle <ENTER>"), this);
        return;
    }
    const Escolha e = pesquisaRapida(this, vendas::perfilVeiculosOS(cliente), cliente);
    if (!e.codigo.isEmpty())
        cmbedtVeiculo->setText(e.codigo);
    cmbedtVeiculo->setFocus();
}

void TfrmEmissaoOS::ConsultarVeiculo()
{
    // A vehicle is looked up together with its customer, so nothing can be checked while one of
    // the two is missing. Saving reports a vehicle that is not found on its own.
    if (AllTrim(cmbedtVeiculo->text()).isEmpty() || AllTrim(cmbedtCliente->text()).isEmpty())
        return;
    const std::optional<vendas::VeiculoOS> v =
        vendas::consultarVeiculoOS(*Dados, cmbedtVeiculo->text(), cmbedtCliente->text());
    if (!v) {
        qel::msg::plain(utf8(kMsgVeiculoNaoEncontrado), this);
        cmbedtVeiculo->setFocus();
        return;
    }
    // Overwrites the vehicle's fields with the stored data, including anything typed into them
    // before the look-up.
    edtModelo->setText(v->modelo);
    edtMarca->setText(v->marca);
    edtSerie->setText(v->serie);
    edtDescricao->setText(v->descricao);
    edtKm->setText(v->km);
    if (cmbedtVeiculo->hasFocus())
        edtDescricao->setFocus();
}

// ---- items -------------------------------------------------------------------

vendas::UsuarioLinha TfrmEmissaoOS::usuarioDaLinha() const
{
    // In a new order a line belongs to the creator, in a loaded one to whoever is altering it. An
    // id of 0 means "no user" and becomes a null value, so that no user number 0 is stored.
    if (NovaOS)
        return {IdUsuarioCria ? QVariant(IdUsuarioCria) : QVariant(), edtUsuarioCria->text()};
    return {IdUsuarioAltera ? QVariant(IdUsuarioAltera) : QVariant(), NomeUsuarioAltera};
}

void TfrmEmissaoOS::registrarAuditoria(const vendas::LinhaOS &linha, const QString &observacao,
                                       const QString &arquivo)
{
    QString erro;
    // GravarLog stands first in the condition, so it is tried for every line, even after the
    // warning has been shown; m_logAvisado silences only the message.
    if (GravarLog(NomeUsuarioLogado, vendas::registroAuditoria(numero->text(), linha), observacao, arquivo, &erro)
        || m_logAvisado)
        return;
    // Said once: the line stays, and the next lines are not held up either.
    m_logAvisado = true;
    qel::msg::warning(erro + QStringLiteral("\nOs itens continuam sendo lançados sem o registro."), this);
}

// Turns the field named by a validation into a widget. Callers pass nullptr for fields their entry
// group lacks, and then, as with Nenhum, the focus stays where it is.
void TfrmEmissaoOS::focarEntrada(vendas::CampoEntrada campo, QWidget *codigo, QWidget *descricao,
                                 QWidget *quantidade, QWidget *valor, QWidget *funcionario, QWidget *fornecedor)
{
    QWidget *alvo = nullptr;
    switch (campo) {
    case vendas::CampoEntrada::Codigo: alvo = codigo; break;
    case vendas::CampoEntrada::Descricao: alvo = descricao; break;
    case vendas::CampoEntrada::Quantidade: alvo = quantidade; break;
    case vendas::CampoEntrada::Valor: alvo = valor; break;
    case vendas::CampoEntrada::Funcionario: alvo = funcionario; break;
    case vendas::CampoEntrada::Fornecedor: alvo = fornecedor; break;
    case vendas::CampoEntrada::Nenhum: break;
    }
    if (alvo)
        alvo->setFocus();
}

void TfrmEmissaoOS::atualizarGrade(int linhaAtual)
{
    // The model is refreshed before an index is asked of it, so that a line just inserted already
    // counts. A row of -1 or past the end leaves the cursor to the grid.
    m_modelo->atualizar();
    if (linhaAtual >= 0 && linhaAtual < m_itens.tamanho())
        dbgrdDados->setCurrentIndex(m_modelo->index(linhaAtual, 0));
}

// The one place where the exact total and the one shown are set together. Size checks, running
// sums and saving work with m_total, so the rounding on screen does not add up.
void TfrmEmissaoOS::mostrarTotal(Money total)
{
    // The edit shows cents; the order keeps its ten-thousandths.
    m_total = total;
    crrncedtTotal->setValue(total);
}

void TfrmEmissaoOS::PesquisarProduto()
{
    const Escolha e = pesquisaRapida(this, vendas::perfilProdutosOS());
    if (!e.codigo.isEmpty())
        edtCodigoProduto->setText(e.codigo);
    edtCodigoProduto->setFocus();
}

void TfrmEmissaoOS::ConsultarProduto()
{
    if (AllTrim(edtCodigoProduto->text()).isEmpty())
        return;
    // Overwritten even when nothing is found, so that an earlier product cannot be added under the
    // new code.
    m_produto = vendas::consultarProdutoOS(*Dados, edtCodigoProduto->text());
    if (!m_produto) {
        qel::msg::warning(QStringLiteral("Produto não encontrado! Tecle <ENTER>."), this);
        edtCodigoProduto->setFocus();
        return;
    }
    // A reference typed becomes the product's own code.
    edtCodigoProduto->setText(m_produto->codigo);
    edtDescricaoProduto->setText(m_produto->descricao);
    edtEstoque->setValue(m_produto->estoque);
    edtReferencia->setText(m_produto->referencia);
    // A proposal: the value can still be changed, and IncluirProduto takes it from the field and
    // not from the product.
    crrncedtValorProduto->setValue(m_produto->preco);
    if (edtCodigoProduto->hasFocus())
        crrncedtValorProduto->setFocus();
}

// Adds a product or merges it into the line that already has it. The list changes only after
// look-up, validation, size check and, for a repeated product, the user's consent; leaving at one
// of those points keeps the typed fields.
void TfrmEmissaoOS::IncluirProduto()
{
    const QString codigo = AllTrim(edtCodigoProduto->text());
    // The code typed last is the one looked up, also when the button was
    // pressed before the edit's own look-up ran.
    if (!codigo.isEmpty() && (!m_produto || m_produto->codigo != codigo)) {
        ConsultarProduto();
        if (!m_produto)
            return;
    }
    vendas::EntradaProduto entrada;
    // Read again, because the look-up may have replaced a typed reference with the product's code.
    entrada.codigo = AllTrim(edtCodigoProduto->text());
    if (m_produto) {
        entrada.descricao = m_produto->descricao;
        entrada.referencia = m_produto->referencia;
        entrada.unidade = m_produto->unidade;
    }
    entrada.quant = valorDe(crrncedtQuantProduto);
    entrada.valor = valorDe(crrncedtValorProduto);
    entrada.funcionario = AllTrim(cmbbxFuncionarioProduto->currentText());
    entrada.ordem = valorDe(crrncedtOrdemProduto);
    const vendas::Validacao v = vendas::validarProduto(entrada);
    if (!v.valida) {
        focarEntrada(v.foco, edtCodigoProduto, nullptr, crrncedtQuantProduto, crrncedtValorProduto,
                     cmbbxFuncionarioProduto, nullptr);
        return;
    }
    // Tested before the question below, so the user is not asked about an amount that would then
    // be refused.
    if (!cabeNaOS(this, m_total, Money::product(entrada.quant, entrada.valor)))
        return;
    const vendas::Pessoa funcionario = vendas::funcionarioPorNome(*Dados, entrada.funcionario);
    // Gives a negative number when the product is not in the order yet. The search goes by the
    // product's own code, so an entry made by reference finds the same line.
    const int existente = m_itens.linhaDoProduto(entrada.codigo);
    int linha = existente;
    if (existente >= 0) {
        if (!qel::msg::question(utf8("Produto já lançado na OS, deseja adicionar?"), this))
            return;
        m_itens.mesclarProduto(existente, entrada, funcionario, usuarioDaLinha());
    } else {
        linha = m_itens.inserir(vendas::ItensOS::linhaProduto(entrada, funcionario, usuarioDaLinha()),
                                vendas::ordemDe(entrada.ordem));
    }
    atualizarGrade(linha);
    registrarAuditoria(m_itens.at(linha), QStringLiteral("INCLUSAO DE ITEM"), QStringLiteral("INCLUSAO.log"));
    // The entry's own amount is added in both cases, merged or new: 2 x 10.00 raises the total by
    // 20.00. Discounts and travel already in m_total stay as they are.
    mostrarTotal(m_total + Money::product(entrada.quant, entrada.valor));
    // The employee is not cleared and so serves for the next product.
    for (QLineEdit *campo : std::initializer_list<QLineEdit *>{crrncedtValorProduto, edtDescricaoProduto,
                                                                edtReferencia, crrncedtQuantProduto, edtCodigoProduto,
                                                                crrncedtOrdemProduto, edtEstoque})
        campo->clear();
    // Goes with the cleared fields: the next code is looked up afresh.
    m_produto.reset();
    edtCodigoProduto->setFocus();
}

void TfrmEmissaoOS::PesquisarServico()
{
    const Escolha e = pesquisaRapida(this, search::perfilPesquisa(search::Entidade::Servico));
    // Set before the test, so closing the search without a choice empties the code, while
    // description and reference stay.
    btbtnServico->setText(e.codigo);
    if (e.codigo.isEmpty())
        return;
    // In this profile the description comes in complemento and the reference in descricao.
    edtDescricaoServico->setText(e.complemento);
    m_referenciaServico = e.descricao;
    cmbbxFuncionarioServico->setFocus();
}

// Adds a service line after the same checks as a product, but without merging: the same service
// entered twice makes two lines.
void TfrmEmissaoOS::IncluirServico()
{
    vendas::EntradaServico entrada;
    entrada.descricao = AllTrim(edtDescricaoServico->text());
    entrada.referencia = m_referenciaServico;
    const std::optional<int> servico = documento::numeroInteiro(btbtnServico->text());
    // A service typed by hand has no code and gets a null id instead of 0.
    entrada.idServico = servico ? QVariant(*servico) : QVariant();
    entrada.quant = valorDe(crrncedtQuantServico);
    entrada.valor = valorDe(crrncedtValorServico);
    entrada.funcionario = AllTrim(cmbbxFuncionarioServico->currentText());
    entrada.ordem = valorDe(crrncedtOrdemServico);
    const vendas::Validacao v = vendas::validarServico(entrada);
    if (!v.valida) {
        focarEntrada(v.foco, nullptr, edtDescricaoServico, crrncedtQuantServico, crrncedtValorServico,
                     cmbbxFuncionarioServico, nullptr);
        return;
    }
    if (!cabeNaOS(this, m_total, Money::product(entrada.quant, entrada.valor)))
        return;
    const vendas::Pessoa funcionario = vendas::funcionarioPorNome(*Dados, entrada.funcionario);
    const int linha = m_itens.inserir(vendas::ItensOS::linhaServico(entrada, funcionario, usuarioDaLinha()),
                                      vendas::ordemDe(entrada.ordem));
    atualizarGrade(linha);
    mostrarTotal(m_total + Money::product(entrada.quant, entrada.valor));
    for (QLineEdit *campo : std::initializer_list<QLineEdit *>{crrncedtValorServico, edtDescricaoServico,
                                                                crrncedtQuantServico, crrncedtOrdemServico})
        campo->clear();
    // The reference is not visible in a field; left here, it would go into the next service typed
    // by hand.
    m_referenciaServico.clear();
    edtDescricaoServico->setFocus();
}

void TfrmEmissaoOS::PesquisarPecaAvulsa()
{
    // Works as in PesquisarServico: the columns have the same roles, and closing without a choice
    // empties the code.
    const Escolha e = pesquisaRapida(this, vendas::perfilPecasAvulsasOS());
    btbtnPecaAvulsa->setText(e.codigo);
    if (e.codigo.isEmpty())
        return;
    edtDescricaoAvulso->setText(e.complemento);
    m_referenciaAvulso = e.descricao;
    cmbbxFornecedor->setFocus();
}

// Adds third-party work. With no quantity, the typed value is the line's whole amount, so the size
// check and the total use it directly. Two people are looked up by name here, the employee and the
// supplier.
void TfrmEmissaoOS::IncluirAvulso()
{
    vendas::EntradaTerceiro entrada;
    entrada.descricao = AllTrim(edtDescricaoAvulso->text());
    entrada.referencia = m_referenciaAvulso;
    entrada.fornecedor = AllTrim(cmbbxFornecedor->currentText());
    entrada.funcionario = AllTrim(cmbbxFuncionarioAvulso->currentText());
    entrada.valor = valorDe(crrncedtValorAvulso);
    entrada.ordem = valorDe(crrncedtOrdemAvulso);
    const vendas::Validacao v = vendas::validarTerceiro(entrada);
    if (!v.valida) {
        focarEntrada(v.foco, nullptr, edtDescricaoAvulso, nullptr, crrncedtValorAvulso, cmbbxFuncionarioAvulso,
                     cmbbxFornecedor);
        return;
    }
    if (!cabeNaOS(this, m_total, entrada.valor))
        return;
    const vendas::Pessoa funcionario = vendas::funcionarioPorNome(*Dados, entrada.funcionario);
    const vendas::Pessoa fornecedor = vendas::fornecedorPorNome(*Dados, entrada.fornecedor);
    const int linha = m_itens.inserir(
        vendas::ItensOS::linhaTerceiro(entrada, funcionario, fornecedor, usuarioDaLinha()), vendas::ordemDe(entrada.ordem));
    atualizarGrade(linha);
    mostrarTotal(m_total + entrada.valor);
    for (QLineEdit *campo : std::initializer_list<QLineEdit *>{edtDescricaoAvulso, crrncedtValorAvulso,
                                                                crrncedtOrdemAvulso})
        campo->clear();
    m_referenciaAvulso.clear();
    edtDescricaoAvulso->setFocus();
}

void TfrmEmissaoOS::ExcluirItem(int linha)
{
    // The Delete key can arrive with no line selected or with an empty list, so the row is checked
    // before the question is asked.
    if (m_itens.vazio() || linha < 0 || linha >= m_itens.tamanho())
        return;
    if (!qel::msg::question(QStringLiteral("Tem certeza que deseja EXCLUIR o item selecionado?"), this))
        return;
    // The amount is read before the line is removed; afterwards the same index would mean the next
    // line.
    mostrarTotal(m_total - m_itens.at(linha).nTotal());
    // The removed line is handed back, so that the audit entry can still describe it.
    const vendas::LinhaOS removida = m_itens.remover(linha);
    registrarAuditoria(removida, QStringLiteral("EXCLUSAO DE ITEM"), QStringLiteral("EXCLUSAO.log"));
    // The cursor stays at its position: with rows 0 to 3 and row 3 deleted, min(3, 2) selects row
    // 2. An emptied list gives -1, and no row is selected.
    atualizarGrade(std::min(linha, m_itens.tamanho() - 1));
}

void TfrmEmissaoOS::Subir()
{
    const int linha = dbgrdDados->linhaAtual();
    // The grid is refreshed only when the list reports a move.
    if (m_itens.subir(linha))
        atualizarGrade(linha);
}

void TfrmEmissaoOS::Descer()
{
    const int linha = dbgrdDados->linhaAtual();
    if (m_itens.descer(linha))
        atualizarGrade(linha);
}

void TfrmEmissaoOS::AbrirPosicao(int n)
{
    // The list shifts its order numbers; the grid is then refreshed with the cursor on the same
    // row number.
    m_itens.AbrirPosicao(n);
    atualizarGrade(dbgrdDados->linhaAtual());
}

void TfrmEmissaoOS::RenumerarItens()
{
    m_itens.RenumerarItens();
    atualizarGrade(dbgrdDados->linhaAtual());
}

// Replaces the running total of the "Incluir" methods with one computed from the lines, the two
// discounts and the travel value. It runs when one of those fields or the grid is left, after
// loading and before saving. The three partial totals are set here and are saved together with
// m_total.
void TfrmEmissaoOS::CalcularTotais()
{
    const vendas::TotaisOS t =
        m_itens.CalcularTotais(valorDe(desconto), valorDe(descontoServico), valorDe(crrncedtValorLocomocao));
    TotalProdutos = t.produtos;
    TotalServicos = t.servicos;
    TotalTerceiros = t.terceiros;
    mostrarTotal(t.total);
    m_modelo->atualizar();
}

// ---- saving, reopening, deleting -----------------------------------------------

vendas::CabecalhoOS TfrmEmissaoOS::cabecalhoDigitado() const
{
    // A snapshot of the fields, taken once per save, so that storing and the instalment plan work
    // from the same values.
    vendas::CabecalhoOS c;
    c.numero = AllTrim(numero->text());
    c.dataEmissao = dtedtDataEmissao->date();
    // A text that is no time gives an invalid QTime instead of stopping the save.
    c.horaEmissao = qel::fmt::parseTime(tmrHoraEmissao->text()).value_or(QTime());
    c.dataEntrega = dtedtDataEntrega->date();
    c.tipoOS = cmbbxTipoOS->currentIndex() == 1 ? 1 : 0;
    c.cliente = AllTrim(cmbedtCliente->text());
    // Filled by position: key, description, model, brand, series and km must stay in the order of
    // the struct's members.
    c.veiculo = {AllTrim(cmbedtVeiculo->text()), edtDescricao->text(), edtModelo->text(),
                 edtMarca->text(),             edtSerie->text(),     edtKm->text()};
    // Without a selected entry the text is empty, so an order loaded without a company vehicle is
    // saved without one.
    c.veiculoEmpresa = cmbbxVeiculoEmpresa->currentIndex() >= 0 ? cmbbxVeiculoEmpresa->currentText() : QString();
    c.responsavel = cmbbxResponsavel->currentText();
    c.observacao = mmObservacao->toPlainText();
    c.locomocao = edtLocomocao->text();
    c.kmLocomocao = valorDe(edtKmLocomocao);
    c.valorLocomocao = valorDe(crrncedtValorLocomocao);
    c.funcionarioLoc = AllTrim(cmbbxFuncionarioLoc->currentText());
    c.pagamento = AllTrim(cmbbxFormaPagamento->currentText());
    c.descontoProduto = valorDe(desconto);
    c.descontoServico = valorDe(descontoServico);
    return c;
}

// Returns true only once the order is stored. Checks and questions come first and change nothing,
// then the totals are computed, the fields collected and the order written; the instalment plan
// and the emptying of the form follow the write.
bool TfrmEmissaoOS::GravarOrdemServico(const QString &modo)
{
    const bool finalizando = modo == QLatin1String("Finalizar");
    // At least one line, a customer, a payment form and a valid emission date are required, for a
    // normal save as well as for finishing.
    if (m_itens.vazio() || AllTrim(cmbedtCliente->text()).isEmpty()
        || AllTrim(cmbbxFormaPagamento->currentText()).isEmpty() || !dtedtDataEmissao->hasValidDate()) {
        qel::msg::warning(utf8(kMsgInformeDados), this);
        return false;
    }
    bool orcamento = false;
    if (finalizando) {
        if (!qel::msg::question(QStringLiteral("Tem certeza que deseja finalizar a OS ?"), this))
            return false;
    } else if (statusMostrado() == vendas::textoStatus(QLatin1String(vendas::kFechadoOrcamento))) {
        // Asked only when a quotation is saved normally: 0 gives up, 1 keeps it a quotation, and 2
        // goes on with orcamento false. Finishing skips this choice.
        const int escolha = ObterFrmMensagens(this)->MostrarMensagem(utf8("ESCOLHA UMA OPÇÃO ABAIXO."), {0, 1, 2},
                                                                     QStringLiteral("Q"));
        if (escolha == 0)
            return false;
        orcamento = escolha == 1;
    }

    // Needed here because a figure edited last may not be in the totals yet, and pedido.totais
    // copies them below.
    CalcularTotais();
    const vendas::CabecalhoOS cabecalho = cabecalhoDigitado();
    vendas::PedidoGravacao pedido;
    pedido.modo = finalizando ? vendas::ModoGravacao::Finalizar : vendas::ModoGravacao::Normal;
    pedido.orcamento = orcamento;
    // An id of 0 stands for "no user" and is passed on as a null value.
    pedido.idUsuarioCria = IdUsuarioCria ? QVariant(IdUsuarioCria) : QVariant();
    pedido.idUsuarioAltera = IdUsuarioAltera ? QVariant(IdUsuarioAltera) : QVariant();
    pedido.totais = {TotalProdutos, TotalServicos, TotalTerceiros, m_total};
    // May come back without a code, for instance for a payment text typed by hand; no instalment
    // plan is opened then.
    pedido.codPagamento = vendas::codigoPagamento(*Dados, cabecalho.pagamento);
    if (!cabecalho.funcionarioLoc.isEmpty())
        pedido.funcionarioLoc = vendas::funcionarioPorNome(*Dados, cabecalho.funcionarioLoc).codigo;
    // Set only when the text leads to a company vehicle; otherwise the request keeps its default.
    if (const std::optional<int> empresa = vendas::veiculoEmpresa(*Dados, cabecalho.veiculoEmpresa))
        pedido.veiculoEmpresa = *empresa;

    const vendas::ResultadoGravacaoOS r = m_ordem.gravar(cabecalho, m_itens, pedido);
    if (r.gravacao != data::Gravacao::Gravado) {
        // The data module has spoken, or the look-up's own message follows;
        // the form keeps everything typed.
        if (r.falha == vendas::ResultadoGravacaoOS::Falha::ClienteInvalido) {
            qel::msg::plain(utf8(kMsgClienteNaoEncontrado), this);
            // The field lies on the first tab, which has to be in front before the field can take
            // the focus.
            pgctrlOS->setCurrentIndex(0);
            cmbedtCliente->setFocus();
        } else if (r.falha == vendas::ResultadoGravacaoOS::Falha::VeiculoNaoEncontrado) {
            qel::msg::plain(utf8(kMsgVeiculoNaoEncontrado), this);
            pgctrlOS->setCurrentIndex(0);
            cmbedtVeiculo->setFocus();
        }
        return false;
    }
    // The number and the vehicle come from the save itself: a new order has no number on screen
    // until now.
    numero->setText(QString::number(r.numos));
    cmbedtVeiculo->setText(r.veiculo);
    // The plan is a step of its own after the commit, as in a sale's closing:
    // closing it without storing leaves the finished order without titles.
    if (finalizando && pedido.codPagamento) {
        qel::runModal<TfrmControleParcelamento>(this, [&](TfrmControleParcelamento &plano) {
            plano.CarregarParcelamento(documento::numeroInteiro(cabecalho.cliente).value_or(0), edtNomeCliente->text(),
                                       pedido.totais.total, cabecalho.dataEmissao, QString::number(r.numos),
                                       QString::number(*pedido.codPagamento), QStringLiteral("OS"));
        });
    }
    // Comes after the plan, which still reads the customer's name from the form; this call clears
    // it.
    Preparar();
    return true;
}

// Reopens a finished order on screen only: the state and the status text change, and nothing is
// stored until the order is saved.
void TfrmEmissaoOS::AbrirOS()
{
    if (m_estado != vendas::EstadoOS::Finalizada)
        return;
    aplicarEstado(vendas::EstadoOS::Carregada);
    mostrarStatus(vendas::textoStatus(QLatin1String(vendas::kFechadoAberto)));
}

void TfrmEmissaoOS::Excluir()
{
    if (!qel::msg::question(utf8("Confirma a exclusão do orçamento?"), this))
        return;
    const std::optional<int> numos = documento::numeroInteiro(numero->text());
    // A first refusal by what the screen shows. After AbrirOS the text no longer says finished,
    // and then the result of m_ordem.excluir decides. A form without a number has nothing stored
    // to delete.
    if (statusMostrado() == QLatin1String("FINALIZADO") || !numos) {
        qel::msg::warning(utf8(kMsgNaoPodeExcluir), this);
        return;
    }
    switch (m_ordem.excluir(*numos)) {
    case vendas::ResultadoExclusao::Excluida:
        Preparar();
        break;
    case vendas::ResultadoExclusao::Finalizada:
        qel::msg::warning(utf8(kMsgNaoPodeExcluir), this);
        break;
    case vendas::ResultadoExclusao::Recusada:
        break; // the data module said why; the order stays on screen
    }
}

namespace vendas {

// Both steps run in the set-up callback, ahead of the Preparar that showing the form brings; that
// call finds both flags set and keeps the order. If the password is refused or the order is not
// found, the form opens empty.
void abrirOrdemServicoGravada(QWidget *parent, qint64 numos)
{
    qel::runModal<TfrmEmissaoOS>(parent, [numos](TfrmEmissaoOS &f) {
        f.AbrirExistente = true;
        f.CarregarOrdemServico(QString::number(numos));
    });
}

} // namespace vendas
