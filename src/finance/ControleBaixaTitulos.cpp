/*
 * Settles or deletes several open titles of one customer or supplier at once. The window is in one
 * of two states: choosing the filter, or working on the list it produced, and estadoLista switches
 * between them. btnExibirClick loads the rows into m_linhas, which the grid, the totals, the
 * settlement and the deletion all work on. Amounts typed or filled in stay in memory until
 * btnBaixarClick writes them in one unit of work. btnCancelarClick is the way back to the filter,
 * used after a settlement and for an empty result as well.
 */
#include "finance/ControleBaixaTitulos.h"

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/documento/GradeItens.h"
#include "kit/search/Cadastros.h"
#include "kit/search/Entidades.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"

#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

namespace financeiro {

using qel::fmt::formatDate;
using qel::fmt::formatMoney;

namespace {

// For fields that only display: no typing, and the Tab key passes them by. The same pointer is
// returned so a field can be wrapped where it is created.
QLineEdit *somenteLeitura(QLineEdit *e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Keeps "no order" apart from order number 0 when a title has no NUMERO_PEDIDO.
std::optional<int> inteiro(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

// An empty amount counts as zero, so the totals need no special case.
Money dinheiro(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? Money::fromDouble(v.toDouble()) : Money();
}

// What the search window shows for each side. Names in `campos` and headings in `titulos` pair up
// by position and numColunas says how many there are; `larguras` follows the same order, its
// unused places filled with 0. A new column has to be added to all of them.
search::PerfilPesquisa perfilParte(Lado lado)
{
    search::PerfilPesquisa p;
    p.parametros = {};
    if (lado == Lado::Receber) {
        p.titulo = QStringLiteral("Clientes");
        p.tabela = QStringLiteral("CLIENTE");
        p.orderBy = QStringLiteral(" ORDER BY NOME_CLI ");
        p.campos = QStringLiteral("CODIGO_CLI,NOME_CLI,NOME_FAN,TELEFO_CLI,CELULAR_CLI");
        p.titulos = QStringLiteral("Código,Nome do Cliente,Nome Fantasia,Telefone,Celular");
        p.numColunas = 5;
        p.larguras = {70, 350, 300, 100, 100, 0, 0, 0};
    } else {
        p.titulo = QStringLiteral("Fornecedores");
        p.tabela = QStringLiteral("FORNECEDOR");
        p.orderBy = QStringLiteral(" ORDER BY NOME_FOR ");
        p.campos = QStringLiteral("CODIGO_FOR,NOME_FOR,FANTASIA_FOR,TELEFO_FOR,CONTATO_FOR");
        p.titulos = QStringLiteral("Código,Nome do Fornecedor,Nome Fantasia,Telefone,Contato");
        p.numColunas = 5;
        p.larguras = {100, 400, 200, 100, 150, 0, 0, 0};
    }
    return p;
}

} // namespace

// One class serves both sides: `lado` chooses the texts, the object name and the party searched
// for, and is handed to m_titulos for the tables. The last step is btnCancelarClick, which needs
// the model and the fields built before it.
ControleBaixaTitulos::ControleBaixaTitulos(Lado lado, QWidget *parent)
    : qel::QelForm(parent)
    , m_titulos(lado)
{
    const bool receber = lado == Lado::Receber;
    setObjectName(receber ? QStringLiteral("frmControleBaixaContaReceberCliente")
                          : QStringLiteral("frmControleBaixaContaPagarFornecedor"));
    setWindowTitle(receber ? QStringLiteral("Baixa de Contas a Receber por Cliente")
                           : QStringLiteral("Baixa de Contas a Pagar por Fornecedor"));
    // No close box: "&Fechar" leaves, and only from the filter.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    grpbxFiltro = new QGroupBox(QStringLiteral("Informe os dados abaixo para filtrar"), this);
    grpbxFiltro->setObjectName(QStringLiteral("grpbxFiltro"));
    qel::FormBuilder filtro(grpbxFiltro);
    dtedtDataInicial = filtro.date(QStringLiteral("dtedtDataInicial"));
    filtro.add(QStringLiteral("Período :"), dtedtDataInicial);
    dtedtDataFinal = filtro.date(QStringLiteral("dtedtDataFinal"));
    filtro.add(QStringLiteral("até"), dtedtDataFinal);
    parte = new cadastro::CampoPesquisa(receber ? search::Entidade::Cliente : search::Entidade::Fornecedor,
                                        QStringLiteral("cmbedtCodigo"), QStringLiteral("edtNome"), grpbxFiltro);
    // Only its two fields and its search are wanted: the code and the name are placed in the
    // filter one by one below, so the combined widget itself stays hidden.
    parte->hide();
    parte->perfil = perfilParte(lado);
    parte->enterPesquisa = true;
    // The date field has to exist by now, as the search keeps a pointer to it; this is why the
    // dates are created before the code.
    parte->focoEncontrado = dtedtDataInicial;
    cmbedtCodigo = parte->codigo;
    edtNome = somenteLeitura(parte->descricao);
    filtro.add(QStringLiteral("Código"), cmbedtCodigo);
    filtro.add(receber ? QStringLiteral("Nome do Cliente") : QStringLiteral("Nome do Fornecedor"), edtNome, 3);
    filtro.newRow();
    btnExibir = new QPushButton(QStringLiteral("Exibir Contas"), grpbxFiltro);
    btnExibir->setObjectName(QStringLiteral("btnExibir"));
    filtro.addControl(btnExibir);
    chkbxVencimento = filtro.checkBox(QStringLiteral("chkbxVencimento"), QStringLiteral("Vencimento"));
    chkbxVencimento->setChecked(true);
    filtro.addControl(chkbxVencimento);
    auto *grupoPeriodo = new QGroupBox(grpbxFiltro);
    grupoPeriodo->setObjectName(QStringLiteral("rdgrpPeriodo"));
    rdgrpPeriodo = qel::FormBuilder::radioGroup(grupoPeriodo, QStringLiteral("rdgrpPeriodo"),
                                               {QStringLiteral("Período"), QStringLiteral("Aberto + Parcial")},
                                               Qt::Horizontal);
    // Checking the button from code does not send idClicked, so the handler further down does not
    // run and the dates stay as they are.
    rdgrpPeriodo->button(0)->setChecked(true);
    filtro.addTall(grupoPeriodo, 2);
    topo->addWidget(grpbxFiltro, 1);
    auto *lateral = new QVBoxLayout;
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnRelatorio = new QPushButton(receber ? QStringLiteral("Conta a Receber") : QStringLiteral("Conta a Pagar"), this);
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    lateral->addWidget(btnFechar);
    lateral->addWidget(btnRelatorio);
    lateral->addStretch();
    topo->addLayout(lateral);
    layout->addLayout(topo);

    auto *divisor = new QHBoxLayout;
    divisor->addWidget(new QLabel(QStringLiteral("Relação de contas em aberto"), this));
    divisor->addStretch();
    divisor->addWidget(new QLabel(QStringLiteral("Clique com o botão direito na Grade para ter opções avançadas."), this));
    layout->addLayout(divisor);

    dbgrdContas = new documento::GradeItens(this);
    dbgrdContas->setObjectName(QStringLiteral("dbgrdContas"));
    // The model asks for the row count and the cell values each time instead of keeping copies.
    // Any change to m_linhas made outside the grid therefore has to be followed by atualizar(), or
    // the view shows old rows.
    m_modelo = new documento::ModeloItens([this] { return int(m_linhas.size()); }, this);
    // Returns a reference, so the editing columns change the row itself. at() throws for a row
    // that no longer exists instead of reading past the end.
    const auto linha = [this](int l) -> Linha & { return m_linhas.at(std::size_t(l)); };
    const QString formato = QStringLiteral("#,0.00");
    // A column with no text of its own: it shows and sets the row's tick through the two functions
    // that follow. The ticks serve the deletion, not the settlement.
    documento::ColunaItem selec{QStringLiteral("Selec."), [](int) { return QString(); }, {}, 45};
    selec.marcado = [=](int l) { return linha(l).selecionado; };
    selec.marcar = [=](int l, bool marcar) { linha(l).selecionado = marcar; };
    m_modelo->definirColunas({
        selec,
        {QStringLiteral("Nº Conta"), [=](int l) { return QString::number(linha(l).numero); }, {}, 70, true},
        {QStringLiteral("Data Lanç."), [=](int l) { return formatDate(linha(l).dataLancamento); }, {}, 80},
        {QStringLiteral("Data Venc."), [=](int l) { return formatDate(linha(l).dataVencimento); }, {}, 80},
        {QStringLiteral("Descrição"), [=](int l) { return linha(l).descricao; }, {}, 280},
        {QStringLiteral("Valor"), [=](int l) { return formatMoney(linha(l).valorRestante, formato); }, {}, 90, true},
        {QStringLiteral("Valor Pago"), [=](int l) { return formatMoney(linha(l).valorPago, formato); },
         [=](int l, const QString &t) {
             // Returning false refuses the entry and the row keeps its former amount. Text that is
             // no amount and negative amounts are refused; zero is accepted.
             const std::optional<Money> v = qel::fmt::parseMoney(t);
             if (!v || *v < Money())
                 return false;
             linha(l).valorPago = *v;
             return true;
         },
         90, true},
    });
    dbgrdContas->setModel(m_modelo);
    pmnGrade = new QMenu(dbgrdContas);
    pmnGrade->setObjectName(QStringLiteral("pmnGrade"));
    QAction *baixarTodas = pmnGrade->addAction(QStringLiteral("Baixar Todas"));
    pmnGrade->addSeparator();
    QAction *cancelarTodas = pmnGrade->addAction(QStringLiteral("Cancelar Todas"));
    // With this policy Qt sends a signal instead of opening a menu itself, and the handler below
    // shows pmnGrade.
    dbgrdContas->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget the point is relative to the viewport, not the outer frame; mapping
    // it from the grid would shift the menu by the headers.
    connect(dbgrdContas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmnGrade->popup(dbgrdContas->viewport()->mapToGlobal(p)); });
    connect(baixarTodas, &QAction::triggered, this, [this] { BaixarTodas(); });
    connect(cancelarTodas, &QAction::triggered, this, [this] { CancelarTodas(); });
    // btnBaixarClick reads the paid total from its field, so an amount typed in the grid counts
    // there only once this has run.
    connect(dbgrdContas, &documento::GradeItens::saiu, this, qel::guarded([this] { totalizar(); }));
    layout->addWidget(dbgrdContas, 1);

    pnlRodape = new QWidget(this);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    qel::FormBuilder rodape(pnlRodape);
    edtTotalContas = somenteLeitura(rodape.lineEdit(QStringLiteral("edtTotalContas")));
    rodape.add(QStringLiteral("Total das Contas :"), edtTotalContas);
    edtTotalPago = somenteLeitura(rodape.lineEdit(QStringLiteral("edtTotalPago")));
    rodape.add(receber ? QStringLiteral("Total a Receber :") : QStringLiteral("Total a Pagar :"), edtTotalPago);
    dtedtDataPagamento = rodape.date(QStringLiteral("dtedtDataPagamento"));
    rodape.add(receber ? QStringLiteral("Data Recebimento") : QStringLiteral("Data Pagamento"), dtedtDataPagamento);
    rodape.addControl(new QLabel(QStringLiteral("Obs.: a data será a utilizada para gravar no seu caixa."), pnlRodape), 2);
    rodape.newRow();
    btnBaixar = new QPushButton(QStringLiteral("Baixar Conta"), pnlRodape);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlRodape);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir selecionados"), pnlRodape);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    rodape.addControl(btnBaixar);
    rodape.addControl(btnCancelar);
    rodape.addControl(btnExcluir);
    layout->addWidget(pnlRodape);

    connect(btnExibir, &QPushButton::clicked, this, qel::guarded([this] { btnExibirClick(); }));
    connect(btnBaixar, &QPushButton::clicked, this, qel::guarded([this] { btnBaixarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qel::guarded([this] { btnCancelarClick(); }));
    connect(btnExcluir, &QPushButton::clicked, this, qel::guarded([this] { btnExcluirClick(); }));
    connect(btnRelatorio, &QPushButton::clicked, this, qel::guarded([this] { btnRelatorioClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The second option is a shortcut for a wide period: on 10/05/2024 it sets 10/05/2022 to
    // 10/05/2029 and moves on to the button. It does not change which states are listed, as the
    // query asks for the same ones either way. Going back to the first option leaves the dates for
    // the user to edit.
    connect(rdgrpPeriodo, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == 1) {
            const QDate hoje = QDate::currentDate();
            dtedtDataInicial->setDate(hoje.addYears(-2));
            dtedtDataFinal->setDate(hoje.addYears(5));
            btnExibir->setFocus();
        } else {
            dtedtDataInicial->setFocus();
        }
    });
    resize(900, 560);
    // Opens with an empty period.
    btnCancelarClick();
}

ControleBaixaTitulos::~ControleBaixaTitulos()
{
    // Hidden while still whole: the focus leaving the grid totals the rows,
    // which must not reach a half-destroyed form.
    hide();
}
// Filter and list are never enabled together, so the party and period on screen remain those the
// rows were loaded with. Closing is possible only from the filter; the report button is not
// touched and works in both states.
void ControleBaixaTitulos::estadoLista(bool lista)
{
    m_listando = lista;
    grpbxFiltro->setEnabled(!lista);
    btnFechar->setEnabled(!lista);
    dbgrdContas->setEnabled(lista);
    pnlRodape->setEnabled(lista);
}

// Drops the rows with all amounts typed so far and empties the filter, without asking and without
// touching the database. The choice between due date and entry date, and the period option, stay
// as the user left them.
void ControleBaixaTitulos::btnCancelarClick()
{
    m_linhas.clear();
    // Tells the view that the rows are gone before anything else can make it ask for one of them.
    m_modelo->atualizar();
    cmbedtCodigo->clear();
    edtNome->clear();
    dtedtDataInicial->setDate(QDate());
    dtedtDataFinal->setDate(QDate());
    edtTotalContas->clear();
    edtTotalPago->clear();
    // Today is the suggestion for the next settlement; the field is emptied nowhere, but the user
    // may change it.
    dtedtDataPagamento->setDate(QDate::currentDate());
    estadoLista(false);
}

// Checks the filter, reads the rows in a read-only transaction and only then changes the window.
// The name field is not checked, only the code: a code with no titles ends in the message for an
// empty list.
void ControleBaixaTitulos::btnExibirClick()
{
    const QDate inicio = dtedtDataInicial->date();
    const QDate fim = dtedtDataFinal->date();
    // Both dates are required; a period open at one end is not supported by the query's "between".
    if (cmbedtCodigo->text().trimmed().isEmpty() || !inicio.isValid() || !fim.isValid()) {
        qel::msg::plain(QString::fromUtf8(kMsgInformeDadosCorretamente), this);
        return;
    }
    bool inteiroOk = false;
    const int codigo = cmbedtCodigo->text().trimmed().toInt(&inteiroOk);
    if (!inteiroOk) {
        // A code that is no whole number names no party.
        qel::msg::plain(parte->consulta.naoEncontrado, this);
        cmbedtCodigo->setFocus();
        return;
    }
    // The chosen column serves both the period and the order, so the list is sorted by the same
    // date it was filtered on.
    const QString coluna = chkbxVencimento->isChecked() ? QStringLiteral("T.DATA_VENCIMENTO")
                                                        : QStringLiteral("T.DATA_LANCAMENTO");
    // Only column names fixed in the program go into the text; the party and the dates are bound
    // below. NR_DUPLICATA keeps the order stable among titles of the same day.
    const QString sql = m_titulos.sqlLista({QStringLiteral("T.%1 = :PARTE").arg(m_titulos.colunaParte()),
                                            QStringLiteral("T.STATUS in ('N', 'P')"),
                                            QStringLiteral("%1 between :INICIO and :FIM").arg(coluna)},
                                           QStringLiteral(" ORDER BY %1, T.NR_DUPLICATA").arg(coluna));
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    fb::Transaction transacao(Dados->Conexao, opcoes);
    fb::Statement consulta(transacao, sql);
    consulta.setParam(QStringLiteral("PARTE"), codigo);
    consulta.setParam(QStringLiteral("INICIO"), inicio);
    consulta.setParam(QStringLiteral("FIM"), fim);
    fb::ResultSet r = consulta.open(transacao);
    // Filled aside first: if reading fails halfway, m_linhas and the window are still as they
    // were.
    std::vector<Linha> linhas;
    while (r.next()) {
        Linha l;
        l.numero = r.value(QStringLiteral("NR_DUPLICATA")).toInt();
        l.idVenda = inteiro(r.value(QStringLiteral("NUMERO_PEDIDO")));
        l.dataLancamento = r.value(QStringLiteral("DATA_LANCAMENTO")).toDate();
        l.dataVencimento = r.value(QStringLiteral("DATA_VENCIMENTO")).toDate();
        l.descricao = r.value(QStringLiteral("DESCRICAO")).toString();
        l.valorRestante = dinheiro(r.value(QStringLiteral("VALOR_RESTANTE")));
        l.valor = dinheiro(r.value(QStringLiteral("VALOR")));
        // The tick starts from what is stored in SIT, so rows can appear already selected, and
        // btnExcluirClick would include them.
        l.selecionado = r.value(QStringLiteral("SIT")).toString() == QLatin1String("S");
        linhas.push_back(std::move(l));
    }
    // The cursor is closed before the commit, which ends the transaction it reads in.
    r.close();
    transacao.commit();
    // Nothing found goes back to a clean filter, so the code and the period have to be entered
    // again.
    if (linhas.empty()) {
        qel::msg::plain(QString::fromUtf8(kMsgSemContas), this);
        btnCancelarClick();
        return;
    }
    m_linhas = std::move(linhas);
    m_modelo->atualizar();
    estadoLista(true);
    Money total;
    for (const Linha &l : m_linhas)
        total += l.valorRestante;
    edtTotalContas->setText(formatMoney(total, QStringLiteral("#,0.00")));
    // Left blank until an amount is paid; btnBaixarClick refuses a blank total.
    edtTotalPago->clear();
    dbgrdContas->setFocus();
    // Column 6, counted from 0, is "Valor Pago", so the user can start typing amounts at once.
    // Inserting a column before it means changing this number here and in btnExcluirClick.
    dbgrdContas->setCurrentIndex(m_modelo->index(0, 6));
}

// Recalculates both totals from the rows, which is needed when rows have left the list or amounts
// were filled in. A paid total of zero is shown as blank rather than 0,00.
void ControleBaixaTitulos::mostrarTotais(bool totalPago)
{
    Money contas, pago;
    for (const Linha &l : m_linhas) {
        contas += l.valorRestante;
        pago += l.valorPago;
    }
    edtTotalContas->setText(formatMoney(contas, QStringLiteral("#,0.00")));
    if (totalPago && pago > Money())
        edtTotalPago->setText(formatMoney(pago, QStringLiteral("#,0.00")));
    else
        edtTotalPago->clear();
}

// Only the paid total: typing in the grid cannot change the remaining values, so the other total
// still holds. Here a sum of zero is written out as 0,00, which btnBaixarClick refuses just like a
// blank.
void ControleBaixaTitulos::totalizar()
{
    Money pago;
    for (const Linha &l : m_linhas)
        pago += l.valorPago;
    edtTotalPago->setText(formatMoney(pago, QStringLiteral("#,0.00")));
}

// Fills each row's paid amount with its full remaining value, replacing what was typed. Nothing is
// settled yet; the user can still correct single rows before btnBaixarClick writes them.
void ControleBaixaTitulos::BaixarTodas()
{
    for (Linha &l : m_linhas)
        l.valorPago = l.valorRestante;
    m_modelo->atualizar();
    mostrarTotais(true);
}

// Puts the paid amounts back to zero and keeps the rows listed, unlike btnCancelarClick, which
// leaves the list altogether. Ticks are not affected.
void ControleBaixaTitulos::CancelarTodas()
{
    for (Linha &l : m_linhas)
        l.valorPago = Money();
    m_modelo->atualizar();
    edtTotalPago->clear();
}

// Asks for confirmation, account and payment form, then settles the rows in one unit of work.
// Leaving at any point before the write keeps the list and the typed amounts.
void ControleBaixaTitulos::btnBaixarClick()
{
    // The total is read back from the text on screen, so what is checked is the figure the user
    // sees. It must be above zero; blank text, 0,00 or a missing payment date stop here.
    const std::optional<Money> total = qel::fmt::parseMoney(edtTotalPago->text());
    if (!total || !(*total > Money()) || !dtedtDataPagamento->date().isValid()) {
        qel::msg::plain(QString::fromUtf8(kMsgInformeDadosCorretamente), this);
        return;
    }
    if (!qel::msg::questionTitled(QStringLiteral("QelSoftware"), QString::fromUtf8(kMsgConfirmaBaixa), this))
        return;
    const bool receber = lado() == Lado::Receber;
    search::PerfilPesquisa contas;
    contas.titulo = QStringLiteral("Plano de Contas");
    contas.tabela = QStringLiteral("PLANO_CONTA");
    contas.orderBy = QStringLiteral(" ORDER BY DESCRICAO_PLANO ");
    // The condition keeps a named parameter whose value goes in through `parametros`, by side: "R"
    // for receivables, "D" for payables. Accounts without a COD_CONTA_MASTER are not offered.
    contas.where = QStringLiteral(" where COD_CONTA_MASTER is not null and TIPO_CONTA = :TIPO_CONTA ");
    contas.parametros.insert(QStringLiteral("TIPO_CONTA"), receber ? QStringLiteral("R") : QStringLiteral("D"));
    contas.campos = QStringLiteral("ID_PLANO_CONTA,COD_CONTA,DESCRICAO_PLANO,TIPO_CONTA");
    contas.titulos = QStringLiteral("Id.,Código,Descrição,Tipo");
    contas.numColunas = 4;
    contas.larguras = {50, 100, 400, 100, 0, 0, 0, 0};
    const QString conta = search::pesquisarCodigo(this, contas);
    search::PerfilPesquisa formas;
    formas.titulo = QStringLiteral("Forma de Pagamento");
    formas.tabela = QStringLiteral("FORMA_PAGAMENTO");
    formas.orderBy = QStringLiteral(" ORDER BY DESCRICAO ");
    // Only active payment forms can be chosen for a new settlement.
    formas.where = QStringLiteral(" where ATIVO = :ATIVO ");
    formas.parametros.insert(QStringLiteral("ATIVO"), QStringLiteral("S"));
    formas.campos = QStringLiteral("COD_PAGAMENTO,DESCRICAO");
    formas.titulos = QStringLiteral("Código,Descrição");
    formas.numColunas = 2;
    formas.larguras = {100, 400, 0, 0, 0, 0, 0, 0};
    const QString forma = search::pesquisarCodigo(this, formas);
    // The searches return text. An empty or non-numeric answer fails the conversion, and without
    // both codes nothing is written.
    bool okConta = false, okForma = false;
    const int idConta = conta.trimmed().toInt(&okConta);
    const int codPagamento = forma.trimmed().toInt(&okForma);
    if (!okConta || !okForma)
        return;

    std::vector<ItemBaixa> itens;
    // Each listed row goes in with its paid amount, also one left at zero; whether it is ticked
    // plays no part.
    for (const Linha &l : m_linhas)
        itens.push_back({l.numero, l.descricao, l.valorPago});
    const QDate dataPagamento = dtedtDataPagamento->date();
    // Declared outside the function below, which fills it during the write; it means something
    // only once gravar has returned Gravado.
    ResultadoBaixa resultado;
    data::GravacaoDocumento gravacao(*Dados);
    // The function holds references to the local values above, so gravar has to be called while
    // this method is still running.
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        resultado = m_titulos.baixarVarias(unidade.transaction(), itens, dataPagamento, idConta, codPagamento);
        return true;
    });
    switch (gravacao.gravar()) {
    case data::Gravacao::Gravado:
        break;
    case data::Gravacao::Corrigir:
        return; // nothing written; the list stays for another try
    // The window closes here without clearing the list first; the caller sees it as rejected.
    case data::Gravacao::Fechar:
        reject();
        return;
    }
    // Titles that another user settled or deleted since the list was loaded are skipped, while the
    // others are written. The result has only their numbers, so the descriptions are looked up in
    // m_linhas, which must happen before btnCancelarClick empties it.
    if (!resultado.ignorados.empty()) {
        QStringList nomes;
        for (const int n : resultado.ignorados)
            for (const Linha &l : m_linhas)
                if (l.numero == n)
                    nomes << QStringLiteral("%1 - %2").arg(n).arg(l.descricao);
        qel::msg::plain(QStringLiteral("Contas já baixadas ou excluídas por outro usuário, não baixadas agora:\n")
                            + nomes.join(QLatin1Char('\n')),
                        this);
    }
    // After a settlement the rows on screen no longer match the database, so the window returns to
    // the filter instead of adjusting them.
    btnCancelarClick();
}

// Deletes the ticked titles; paid amounts typed in the grid have no influence on which ones go.
void ControleBaixaTitulos::btnExcluirClick()
{
    if (!qel::msg::questionTitled(QStringLiteral("QelSoftware"), QString::fromUtf8(kMsgConfirmaExclusaoSelecionados),
                                  this))
        return;
    // The numbers are collected beforehand, so the write works from a fixed list and does not
    // depend on the rows.
    std::vector<int> marcados;
    for (const Linha &l : m_linhas)
        if (l.selecionado)
            marcados.push_back(l.numero);
    if (marcados.empty())
        return;
    data::GravacaoDocumento gravacao(*Dados);
    // All deletions run in the transaction of one unit of work rather than each in its own.
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        for (const int n : marcados)
            m_titulos.excluir(unidade.transaction(), n);
        return true;
    });
    if (gravacao.gravar() != data::Gravacao::Gravado)
        return; // refused: nothing deleted, the list as it was
    // The rows leave the screen only after the write has succeeded. The test is the same as for
    // the collected numbers, so exactly the deleted titles disappear and amounts typed in the
    // others are kept.
    std::erase_if(m_linhas, [](const Linha &l) { return l.selecionado; });
    m_modelo->atualizar();
    // Both totals change, since the deleted rows counted in the remaining value and perhaps in the
    // paid one.
    mostrarTotais(true);
    // An empty list has no cell to select. The window then stays in the list state, and "Cancelar"
    // leads back to the filter.
    if (!m_linhas.empty())
        dbgrdContas->setCurrentIndex(m_modelo->index(0, 6));
}

// Passes the filter fields as text, as they stand. While a list is shown these fields are locked,
// so the report gets the party and period of that list; before that it gets whatever has been
// entered, possibly nothing.
void ControleBaixaTitulos::btnRelatorioClick()
{
    search::AbrirRelatorioTitulos(this, lado() == Lado::Receber, formatDate(dtedtDataInicial->date()),
                                  formatDate(dtedtDataFinal->date()), cmbedtCodigo->text().trimmed());
}

} // namespace financeiro
