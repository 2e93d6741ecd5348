/*
 * Runs the modal search for service orders and hands the chosen number back as a string, empty
 * when none was chosen. The period, customer and status controls feed one query, which
 * PesquisaOSRules builds and Pesquisar loads into the grid through m_ordens. The first showing
 * restores the remembered period and status and runs that query; a click on a status or leaving
 * the customer field runs it again. Choosing a row stores its number in NumeroOS, which the
 * opening function copies out once the dialog has ended.
 */
#include "sales/os/untPesquisaAvancadaOrdemServico.h"

#include "data/untDados.h"
#include "kit/search/GradePesquisa.h"
#include "kit/search/LocalizaCliente.h"
#include "kit/search/PeriodoPesquisa.h"
#include "kit/search/PesquisaAvancada.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/os/PesquisaOSRules.h"
#include "util/untBiblioteca.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using vendas::PesquisaOSRules;

namespace {

// The first text of each entry is the field name in the query result, so it has to match what
// PesquisaOSRules::montar selects. NUMOS is also read by name when a row is chosen; renaming it
// here alone would break that.
QList<search::ColunaGrade> colunasOrdens()
{
    return {
        {QStringLiteral("NUMOS"), QStringLiteral("Nº Orç."), 60},
        {QStringLiteral("DATAEMISSAO"), QStringLiteral("Data Emissão"), 145},
        {QStringLiteral("STATUS"), QStringLiteral("Status"), 85},
        {QStringLiteral("DATAENTREGA"), QStringLiteral("Entrega"), 80},
        {QStringLiteral("NOME_CLI"), QStringLiteral("Nome do Cliente"), 260},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 150},
        {QStringLiteral("MARCA"), QStringLiteral("Marca"), 100},
        {QStringLiteral("MODELO"), QStringLiteral("Modelo"), 100},
    };
}

} // namespace

namespace vendas {

// The dialog's result code is ignored: NumeroOS alone tells whether an order was chosen. It is
// filled only by btbtnSelecionarClick, so closing with "Fechar" returns an empty string, and
// callers must test for that.
QString PesquisarOrdemServicoAvancada(QWidget *parent)
{
    QString numero;
    qel::runModal<TfrmPesquisaAvancadaOrdemServico>(parent, [](TfrmPesquisaAvancadaOrdemServico &) {},
                                                    [&numero](TfrmPesquisaAvancadaOrdemServico &f, int) {
                                                        numero = f.NumeroOS;
                                                    });
    return numero;
}

} // namespace vendas

// The order of construction matters: the search:: helpers fill the control pointers passed to
// them, and later lines use those pointers. No query runs here; the first one waits for showEvent.
TfrmPesquisaAvancadaOrdemServico::TfrmPesquisaAvancadaOrdemServico(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmPesquisaAvancadaOrdemServico"));
    setWindowTitle(QStringLiteral("Pesquisa de Ordem de Serviço"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no border icons

    // ---- period, customer and status
    QGroupBox *periodo = search::grupoPeriodo(this, dtedtDataInicial, dtedtDataFinal);

    auto *cliente = new QGroupBox(QStringLiteral("Selecione o Cliente desejado"), this);
    cliente->setObjectName(QStringLiteral("grpbxCliente"));
    cmbedtCodigoCliente = new qel::SearchEdit(cliente);
    cmbedtCodigoCliente->setObjectName(QStringLiteral("cmbedtCodigoCliente"));
    edtNomeCliente = new QLineEdit(cliente);
    edtNomeCliente->setObjectName(QStringLiteral("edtNomeCliente"));
    edtNomeCliente->setReadOnly(true);
    edtNomeCliente->setFocusPolicy(Qt::NoFocus);
    auto *gradeCliente = new QGridLayout(cliente);
    auto *rotuloCodigo = new QLabel(QStringLiteral("Código/CNPJ/CPF"), cliente);
    rotuloCodigo->setBuddy(cmbedtCodigoCliente);
    gradeCliente->addWidget(rotuloCodigo, 0, 0);
    gradeCliente->addWidget(new QLabel(QStringLiteral("Nome"), cliente), 0, 1);
    gradeCliente->addWidget(cmbedtCodigoCliente, 1, 0);
    gradeCliente->addWidget(edtNomeCliente, 1, 1);
    gradeCliente->setColumnMinimumWidth(0, 150);
    gradeCliente->setColumnStretch(1, 1);
    search::maiusculasAoDigitar(cmbedtCodigoCliente);

    // grupoStatus sets m_status, so it must run before selecionarStatus and before the connect on
    // m_status. "Aberta" is only a starting choice, replaced by the remembered status at the first
    // showing.
    rdgrpStatus = search::grupoStatus(this, PesquisaOSRules::itensStatus(), m_status);
    selecionarStatus(PesquisaOSRules::Aberta);

    auto *topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(cliente, 1);
    topo->addWidget(rdgrpStatus);

    // ---- the orders
    dbgrdDados = new qel::DataGrid(this);
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    // Must exist before grupoPesquisarPor below, which receives it by reference.
    m_ordens = new search::GradePesquisa(dbgrdDados, colunasOrdens(), this);

    QGroupBox *pesquisarPor = search::grupoPesquisarPor(this, *m_ordens, edtTextoPesquisa, btbtnPesquisar);

    btbtnSelecionar = new qel::GlyphButton(QStringLiteral("Selecionar"), QStringLiteral("dialog-ok"), this);
    btbtnSelecionar->setObjectName(QStringLiteral("btbtnSelecionar"));
    btbtnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    // Buttons in a QDialog are auto-default, so Enter pressed in another control could click one
    // of these two. Turning that off leaves Enter to the control that has the focus.
    for (QPushButton *b : {btbtnSelecionar, btbtnFechar})
        b->setAutoDefault(false);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(pesquisarPor, 1);
    rodape->addWidget(btbtnSelecionar, 0, Qt::AlignBottom);
    rodape->addWidget(btbtnFechar, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(dbgrdDados, 1);
    layout->addLayout(rodape);
    resize(980, 560);

    // idClicked comes from a user's click, not from checking a button in code, so restoring the
    // status in showEvent does not start an extra query.
    connect(m_status, &QButtonGroup::idClicked, this, qel::guarded([this] { Pesquisar(); }));
    connect(cmbedtCodigoCliente, &qel::SearchEdit::searchClicked, this,
            qel::guarded([this] { cmbedtCodigoClienteButtonClick(); }));
    connect(dbgrdDados, &qel::DataGrid::enterPressed, this, qel::guarded([this] { btbtnSelecionarClick(); }));
    connect(dbgrdDados, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this] { btbtnSelecionarClick(); }));
    connect(btbtnSelecionar, &QPushButton::clicked, this, qel::guarded([this] { btbtnSelecionarClick(); }));
    connect(btbtnPesquisar, &QPushButton::clicked, this, qel::guarded([this] { btbtnPesquisarClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmPesquisaAvancadaOrdemServico::~TfrmPesquisaAvancadaOrdemServico()
{
    // The grid goes before the list it shows.
    delete m_ordens;
}

int TfrmPesquisaAvancadaOrdemServico::statusSelecionado() const
{
    return search::statusEscolhido(m_status);
}

void TfrmPesquisaAvancadaOrdemServico::selecionarStatus(int indice)
{
    search::escolherStatus(m_status, indice);
}

void TfrmPesquisaAvancadaOrdemServico::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // A window can be shown more than once. Without this test a later showing would overwrite the
    // dates and status the user had set and drop a number already chosen.
    if (m_mostrado)
        return;
    m_mostrado = true;
    NumeroOS.clear();
    // The stored values pass through periodoInicial together with today's date, and what it
    // returns fills the controls. All three are set before Pesquisar, so the first list already
    // follows them.
    const vendas::PeriodoPesquisaOS lembrado = PesquisaOSRules::periodoInicial(
        search::lerPeriodoPesquisa(QLatin1String(search::kSecaoPesquisaOrdemServico)), QDate::currentDate());
    dtedtDataInicial->setDate(lembrado.inicial);
    dtedtDataFinal->setDate(lembrado.final_);
    selecionarStatus(lembrado.status);
    Pesquisar();
}

// Never refuses to close. It stores the two dates as typed text plus the status index, under the
// same section that showEvent reads at the next opening; the customer is not kept.
bool TfrmPesquisaAvancadaOrdemServico::canClose()
{
    search::gravarPeriodoPesquisaAvisando(QLatin1String(search::kSecaoPesquisaOrdemServico), dtedtDataInicial->text(),
                                          dtedtDataFinal->text(), statusSelecionado(), this);
    return true;
}

// Builds the query from what the controls hold at this moment. An invalid one returns before the
// list is cleared, so the rows of the previous search stay on screen.
void TfrmPesquisaAvancadaOrdemServico::Pesquisar()
{
    const vendas::ConsultaPesquisaOS consulta = PesquisaOSRules::montar(
        {dtedtDataInicial->text(), dtedtDataFinal->text(), cmbedtCodigoCliente->text(), statusSelecionado()});
    // A date that is no date was refused when it was left; nothing is read with it.
    if (!consulta.valida)
        return;
    m_ordens->limpar();
    m_ordens->carregar(Dados->Conexao, consulta.sql, consulta.parametros);
    // With rows, the focus goes to the grid, where Enter chooses an order; with none, it goes back
    // to the initial date. Callers that want the focus elsewhere must set it after this call.
    if (m_ordens->quantidade() > 0)
        dbgrdDados->setFocus();
    else
        dtedtDataInicial->setFocus();
}

// Only fills the code and name; the orders are not queried here. Focus returns to the code field,
// so leaving it runs cmbedtCodigoClienteExit, which looks the customer up and refreshes the list.
void TfrmPesquisaAvancadaOrdemServico::cmbedtCodigoClienteButtonClick()
{
    const search::ClienteEscolhido escolhido = search::PesquisarClienteAtivo(this, {80, 350, 200, 200, 120, 120});
    cmbedtCodigoCliente->setText(escolhido.codigo);
    edtNomeCliente->setText(escolhido.nome);
    cmbedtCodigoCliente->setFocus();
}

// A blank code is accepted: the name is cleared, no look-up is made and the list is queried again.
// False is returned only when a typed code finds no customer.
bool TfrmPesquisaAvancadaOrdemServico::cmbedtCodigoClienteExit()
{
    edtNomeCliente->clear();
    bool encontrado = true;
    if (!AllTrim(cmbedtCodigoCliente->text()).isEmpty()) {
        const std::optional<search::ClienteLocalizado> achado =
            search::localizarCliente(Dados->Conexao, cmbedtCodigoCliente->text());
        if (achado) {
            // The typed text may be a document number, so it is replaced by the customer's own
            // code before the query reads the field. A CNPJ belonging to customer 57 leaves "57"
            // here.
            cmbedtCodigoCliente->setText(QString::number(achado->codigo));
            edtNomeCliente->setText(achado->nome);
        } else {
            encontrado = false;
        }
    }
    // The list follows the field, even when it names nobody (and then lists nothing).
    Pesquisar();
    // Comes after Pesquisar because that call moves the focus; warning and refocusing earlier
    // would leave the user outside the field to be corrected.
    if (!encontrado) {
        qel::msg::warning(QStringLiteral("Cliente não encontrado! Tecle <ENTER>."), this);
        cmbedtCodigoCliente->setFocus();
    }
    return encontrado;
}

// Shared by the button, Enter and a double click on the grid. With an empty list the dialog still
// closes as accepted, but NumeroOS stays empty and the opener gets no order.
void TfrmPesquisaAvancadaOrdemServico::btbtnSelecionarClick()
{
    if (m_ordens->quantidade() > 0)
        NumeroOS = ds::valueText(m_ordens->valor(QStringLiteral("NUMOS")));
    accept();
}

void TfrmPesquisaAvancadaOrdemServico::btbtnPesquisarClick()
{
    search::pesquisarPorBotao(*m_ordens, edtTextoPesquisa);
}

bool TfrmPesquisaAvancadaOrdemServico::eventFilter(QObject *watched, QEvent *event)
{
    // The date check sees every event first, and the customer is looked up only when that check
    // returns false. The trailing () calls the guarded wrapper at once. The event then goes on to
    // the base class, so leaving the field is not blocked; cmbedtCodigoClienteExit brings the
    // focus back instead.
    if (!search::conferirDataAoSair(watched, event, dtedtDataInicial, dtedtDataFinal) && watched == cmbedtCodigoCliente
        && qel::leavesField(event))
        qel::guarded([this] { cmbedtCodigoClienteExit(); })();
    return qel::QelForm::eventFilter(watched, event);
}
