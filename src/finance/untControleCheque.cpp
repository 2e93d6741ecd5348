/*
 * Shows the cheque list under a situation, customer and holder filter plus an optional period, and
 * starts the entry, change, deletion and printing of cheques from it. AbrirConsulta is the centre:
 * it builds the filter from the controls, loads the grid and adds up the total, and the other
 * actions call it after changing something. The filter it used is kept in m_filtro, from which the
 * bordero is printed. The period is switched by btbtnFiltrar, whose caption also serves as the
 * on/off state.
 */
#include "finance/untControleCheque.h"

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "finance/untCadastroCheque.h"
#include "finance/untReportBorderoPrevia.h"
#include "kit/search/GradePesquisa.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace financeiro {

namespace {

// These captions are more than labels: AbrirConsulta compares the button's text with kFiltrar to
// know whether a period is in force. Setting the text anywhere else would change how the next
// press acts.
const QString kFiltrar = QStringLiteral("Filtrar");
const QString kRemoverFiltro = QStringLiteral("Remover Filtro");

// Field names must match those returned by Cheques::consulta. That query also has to supply
// ID_CHEQUE, which is not shown as a column here but is read from the current row for changing and
// deleting.
QList<search::ColunaGrade> colunas()
{
    const QString moeda = QStringLiteral("#,0.00");
    return {
        {QStringLiteral("DATA_CHEQUE"), QStringLiteral("Data Cheque"), 70},
        {QStringLiteral("BOM_PARA"), QStringLiteral("Bom Para"), 70},
        {QStringLiteral("NOME_CLI_CHEQUE"), QStringLiteral("Nome do Cliente"), 250},
        {QStringLiteral("BANCO_CHEQUE"), QStringLiteral("Banco"), 80},
        {QStringLiteral("NUM_CHEQUE"), QStringLiteral("N.° Cheque"), 80},
        {QStringLiteral("VALOR_CHEQUE"), QStringLiteral("Valor"), 80, moeda},
        {QStringLiteral("TIPO_CHEQUE"), QStringLiteral("Tipo Cheque"), 90},
        {QStringLiteral("NUM_PEDIDO"), QStringLiteral("Nº Pedido"), 90},
        {QStringLiteral("DESTINO_CHEQUE"), QStringLiteral("Destino"), 250},
        {QStringLiteral("DATA_DESTINO_CHEQUE"), QStringLiteral("Data Repasse"), 73},
        {QStringLiteral("REPASSOU"), QStringLiteral("Repassado"), 70},
        {QStringLiteral("EMITENTE"), QStringLiteral("Emitente"), 200},
    };
}

// The column name is pasted into the SQL, because an identifier cannot be bound as a parameter. It
// must therefore be a fixed name from the code, as in CarregarFiltros, and never typed text. The
// one arg() call fills every %1.
QStringList distintos(const QString &coluna)
{
    QStringList valores;
    fb::runInTransaction(Dados->Conexao, [&](fb::Transaction &transacao) {
        // Cleared inside the body, so that a body run more than once would not list the same names
        // twice.
        valores.clear();
        fb::Statement consulta(transacao, QStringLiteral("SELECT DISTINCT %1 FROM CONTROLE_CHEQUE WHERE %1 IS NOT NULL "
                                                         "AND %1 <> '' ORDER BY %1")
                                              .arg(coluna));
        fb::ResultSet linha = consulta.open(transacao);
        while (linha.next())
            valores << linha.value(0).toString();
    });
    return valores;
}

} // namespace

TfrmControleCheque::TfrmControleCheque(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmControleCheque"));
    setWindowTitle(QStringLiteral("Controle de Cheques"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the window is left through btbtnFechar or the dialog's own Esc key.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *exibir = new QGroupBox(QStringLiteral("Exibir (deixe em branco para exibir todos)"), this);
    exibir->setObjectName(QStringLiteral("grpbxExibir"));
    cmbbxSituacao = qel::FormBuilder::comboBox(
        exibir, QStringLiteral("cmbbxSituacao"),
        {QString(), QStringLiteral("NÃO REPASSADO"), QStringLiteral("REPASSADO")}, false);
    cmbbxCliente = qel::FormBuilder::comboBox(exibir, QStringLiteral("cmbbxCliente"), {}, false);
    cmbbxPortador = qel::FormBuilder::comboBox(exibir, QStringLiteral("cmbbxPortador"), {}, false);
    {
        auto *l = new QHBoxLayout(exibir);
        l->addWidget(new QLabel(QStringLiteral("Situação"), exibir));
        l->addWidget(cmbbxSituacao);
        l->addWidget(new QLabel(QStringLiteral("Cliente"), exibir));
        l->addWidget(cmbbxCliente, 1);
        l->addWidget(new QLabel(QStringLiteral("Portador"), exibir));
        l->addWidget(cmbbxPortador, 1);
    }

    auto *filtro = new QGroupBox(QStringLiteral("Filtrar por..."), this);
    filtro->setObjectName(QStringLiteral("grpbxFiltrar"));
    dtedtDataInicial = qel::FormBuilder::date(filtro, QStringLiteral("dtedtDataInicial"));
    dtedtDataFinal = qel::FormBuilder::date(filtro, QStringLiteral("dtedtDataFinal"));
    auto *opcoes = new QGroupBox(filtro);
    opcoes->setObjectName(QStringLiteral("rdgrpColuna"));
    rdgrpColuna = qel::FormBuilder::radioGroup(
        opcoes, QStringLiteral("rdgrpColuna"),
        {QStringLiteral("Data Cheque"), QStringLiteral("Bom Para"), QStringLiteral("Repasse")}, Qt::Horizontal);
    rdgrpColuna->button(0)->setChecked(true);
    btbtnFiltrar = qel::namedButton(filtro, "btbtnFiltrar", kFiltrar, "view-filter");
    {
        auto *l = new QHBoxLayout(filtro);
        l->addWidget(new QLabel(QStringLiteral("Data Inícial"), filtro));
        l->addWidget(dtedtDataInicial);
        l->addWidget(new QLabel(QStringLiteral("até"), filtro));
        l->addWidget(new QLabel(QStringLiteral("Data Final"), filtro));
        l->addWidget(dtedtDataFinal);
        l->addWidget(opcoes);
        l->addWidget(btbtnFiltrar);
    }

    auto *relacao = new QGroupBox(QStringLiteral("Relação de Cheques"), this);
    relacao->setObjectName(QStringLiteral("grpbxRelacao"));
    dbgrdCheques = new qel::DataGrid(relacao);
    dbgrdCheques->setObjectName(QStringLiteral("dbgrdCheques"));
    dbgrdCheques->setStyleSheet(QStringLiteral("QTableView { background-color: #ffffe1; } QHeaderView { font-weight: bold; }"));
    m_grade = new search::GradePesquisa(dbgrdCheques, colunas(), this);
    crrncedtTotal = qel::FormBuilder::currency(relacao, QStringLiteral("crrncedtTotal"), QStringLiteral("#,0.00"));
    crrncedtTotal->setReadOnly(true);
    // The total is worked out by AbrirConsulta alone; the box takes neither typing nor focus.
    crrncedtTotal->setFocusPolicy(Qt::NoFocus);
    {
        auto *l = new QVBoxLayout(relacao);
        l->addWidget(dbgrdCheques, 1);
        auto *t = new QHBoxLayout;
        t->addStretch(1);
        t->addWidget(new QLabel(QStringLiteral("Total :"), relacao));
        t->addWidget(crrncedtTotal);
        l->addLayout(t);
    }

    btbtnNovo = qel::namedButton(this, "btbtnNovo", QStringLiteral("Novo"), "list-add");
    btbtnAlterar = qel::namedButton(this, "btbtnAlterar", QStringLiteral("Alterar"), "document-edit");
    btbtnExcluir = qel::namedButton(this, "btbtnExcluir", QStringLiteral("Excluir"), "list-remove");
    btbtnGerarBordero = qel::namedButton(this, "btbtnGerarBordero", QStringLiteral("Gerar Bordero"), "document-print-preview");
    btbtnFechar = qel::namedButton(this, "btbtnFechar", QStringLiteral("&Fechar"), "window-close");
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btbtnNovo, btbtnAlterar, btbtnExcluir, btbtnGerarBordero, btbtnFechar})
        botoes->addWidget(b);

    auto *topo = new QHBoxLayout;
    topo->addWidget(exibir, 1);
    topo->addWidget(filtro);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(relacao, 1);
    layout->addLayout(botoes);
    resize(1150, 600);

    // activated is sent only for a choice made by the user. CarregarFiltros can therefore empty
    // and refill the boxes without starting a query for each step.
    connect(cmbbxSituacao, &QComboBox::activated, this, qel::guarded([this] { AbrirConsulta(); }));
    for (QComboBox *c : {cmbbxCliente, cmbbxPortador})
        connect(c, &QComboBox::activated, this, qel::guarded([this] {
                    AbrirConsulta();
                    dbgrdCheques->setFocus();
                }));
    connect(btbtnFiltrar, &QPushButton::clicked, this, qel::guarded([this] { btbtnFiltrarClick(); }));
    connect(btbtnNovo, &QPushButton::clicked, this, qel::guarded([this] { AbrirCadastro(true); }));
    connect(btbtnAlterar, &QPushButton::clicked, this, qel::guarded([this] { AbrirCadastro(false); }));
    // A double click does the same as btbtnAlterar on the current row.
    connect(dbgrdCheques, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this] { AbrirCadastro(false); }));
    connect(btbtnExcluir, &QPushButton::clicked, this, qel::guarded([this] { btbtnExcluirClick(); }));
    connect(btbtnGerarBordero, &QPushButton::clicked, this, qel::guarded([this] { btbtnGerarBorderoClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmControleCheque::~TfrmControleCheque()
{
    // The grid goes before the rows it shows.
    delete m_grade;
}

void TfrmControleCheque::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (m_mostrado)
        return;
    // Set before the loading, so showing the window again, even during that loading, does not
    // reset the filters and the list. The filters come first because AbrirConsulta reads the boxes
    // they fill.
    m_mostrado = true;
    CarregarFiltros();
    AbrirConsulta();
}

// Rebuilds the name lists from the stored cheques, so a new name appears and one no longer used
// goes away. The blank first item stands for no restriction. All three boxes return to index 0,
// which means that a choice made earlier is lost; callers reload the list afterwards to match.
void TfrmControleCheque::CarregarFiltros()
{
    cmbbxCliente->clear();
    cmbbxCliente->addItem(QString());
    cmbbxCliente->addItems(distintos(QStringLiteral("NOME_CLI_CHEQUE")));
    cmbbxPortador->clear();
    cmbbxPortador->addItem(QString());
    cmbbxPortador->addItems(distintos(QStringLiteral("DESTINO_CHEQUE")));
    cmbbxCliente->setCurrentIndex(0);
    cmbbxPortador->setCurrentIndex(0);
    cmbbxSituacao->setCurrentIndex(0);
}

void TfrmControleCheque::AbrirConsulta()
{
    // Zeroed first, so if the query throws, the total of the previous list is not left standing.
    crrncedtTotal->setValue(qel::Money());
    FiltroCheque f;
    // The period applies only when the button was pressed, its caption is still kFiltrar and both
    // dates are valid. A first press with 01/03 and 31/03 applies them and changes the caption;
    // the second finds the other caption, takes the else branch and clears both dates. Any other
    // call, such as a choice in a box, also ends there and drops the period.
    if (m_pedidoFiltro && btbtnFiltrar->text() == kFiltrar && dtedtDataInicial->date().isValid()
        && dtedtDataFinal->date().isValid()) {
        btbtnFiltrar->setText(kRemoverFiltro);
        f.periodo = true;
        // checkedId() is -1 when no button is checked; qMax turns that into 0, the first column.
        f.coluna = static_cast<ColunaDataCheque>(qMax(0, rdgrpColuna->checkedId()));
        f.inicial = dtedtDataInicial->date();
        f.final_ = dtedtDataFinal->date();
    } else {
        btbtnFiltrar->setText(kFiltrar);
        dtedtDataInicial->setDate(QDate());
        dtedtDataFinal->setDate(QDate());
    }
    // The request counts for one call only; left set, a later choice in a box would pass for a
    // press of the button.
    m_pedidoFiltro = false;
    f.situacao = cmbbxSituacao->currentText();
    f.cliente = cmbbxCliente->currentText();
    f.portador = cmbbxPortador->currentText();
    // Kept for the bordero, so that it uses the filter of this list and not whatever has been
    // typed into the date boxes since.
    m_filtro = f;

    const relatorios::ConsultaRelatorio consulta = Cheques::consulta(f);
    QVariantHash parametros;
    for (const auto &[nome, valor] : consulta.parametros())
        parametros.insert(nome, valor);
    m_grade->carregar(Dados->Conexao, consulta.sql(), parametros);
    const search::SearchGrid &l = m_grade->linhas();
    // Looked up once by name, since the position in the result need not be that of the grid
    // column.
    const int campo = l.fieldIndex(QStringLiteral("VALOR_CHEQUE"));
    // Adds up all loaded rows as Money, converting each value before adding, so rounding errors of
    // floating point do not build up. Rows without a value are skipped: 100,00, null and 50,50
    // give 150,50.
    qel::Money total;
    for (int i = 0; i < l.rowCount(); ++i)
        if (!l.isNull(i, campo))
            total += qel::Money::fromDouble(l.value(i, campo).toDouble());
    crrncedtTotal->setValue(total);
    if (l.rowCount() > 0)
        m_grade->definirLinhaAtual(0);
}

void TfrmControleCheque::btbtnFiltrarClick()
{
    // Only this press may turn the period on.
    m_pedidoFiltro = true;
    AbrirConsulta();
    dbgrdCheques->setFocus();
}

// Opens the editor for a new cheque or for the current row, then reloads whatever the outcome was,
// so the filters go back to blank even after a cancelled edit.
void TfrmControleCheque::AbrirCadastro(bool novo)
{
    int chave = 0;
    if (!novo) {
        const QVariant v = m_grade->valor(QStringLiteral("ID_CHEQUE"));
        // With no current row the key stays 0, and the test below then turns a change into a new
        // entry: btbtnAlterar on an empty list opens the editor as btbtnNovo does.
        chave = v.isValid() && !v.isNull() ? v.toInt() : 0;
    }
    {
        TfrmCadastroCheque editor(this);
        editor.Inclusao = novo || chave < 1;
        // PrepararOperacao has to come after Inclusao is set and before exec; when it returns
        // false or deveExibir() does, the editor is not opened. The inner block destroys the
        // editor before the lists are read again.
        if (editor.PrepararOperacao(chave) && editor.deveExibir())
            editor.exec();
    }
    CarregarFiltros();
    AbrirConsulta();
}

void TfrmControleCheque::btbtnExcluirClick()
{
    // The key is taken before the question is asked, so the answer concerns the cheque that was
    // current when the button was pressed.
    const QVariant v = m_grade->valor(QStringLiteral("ID_CHEQUE"));
    if (m_grade->quantidade() == 0 || !v.isValid() || v.isNull())
        return;
    if (!qel::msg::question(QStringLiteral("Deseja mesmo excluir o cheque selecionado?"), this))
        return;
    const int chave = v.toInt();
    // A refused deletion is the data module's message, the list as it was.
    data::GravacaoDocumento gravacao(*Dados);
    // The DELETE is handed over as a step and runs in the transaction of the unit of work it
    // receives, not in one of its own. The key is captured by value, so the step does not depend
    // on the grid's current row.
    gravacao.depois([chave](ds::UnitOfWork &unidade) {
        fb::Statement exclusao(unidade.transaction(), QStringLiteral("DELETE FROM CONTROLE_CHEQUE WHERE ID_CHEQUE = ?"));
        exclusao.setParam(0, chave);
        exclusao.execute(unidade.transaction());
        return true;
    });
    // Only a completed write reloads the list. The customer and holder boxes keep their choice
    // here, since CarregarFiltros is not called, but the reload ends a period in force.
    if (gravacao.gravar() == data::Gravacao::Gravado)
        AbrirConsulta();
}

bool TfrmControleCheque::btbtnGerarBorderoClick()
{
    TfrmReportBorderoPrevia relatorio(this);
    // The query is built anew from m_filtro and not taken from the grid's rows, so the print reads
    // the database again and can include cheques stored since the list was loaded.
    return relatorio.Imprimir(Cheques::consulta(m_filtro));
}

} // namespace financeiro
