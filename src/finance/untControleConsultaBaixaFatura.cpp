/*
 * Builds the window that lists bills by due date and settles one of them or cancels its
 * settlement. AbrirConsulta fills the grid from one query, Localizar moves its cursor and
 * EscolherFatura copies the current row into read-only boxes. BaixarFatura and CancelarBaixa work
 * from those boxes, not from the cursor, and pass the number and order to the functions that
 * write. After a successful write only a mark in m_baixados changes; baixada lays it over the
 * listed BAIXADO column, and the bold rows follow it until the next listing.
 */
#include "finance/untControleConsultaBaixaFatura.h"

#include "data/untDados.h"
#include "finance/FaturaRules.h"
#include "finance/Faturas.h"
#include "kit/documento/ConsultasEstoque.h"
#include "kit/search/GradePesquisa.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using documento::nomeado;
using documento::rotulado;
using qel::Money;

namespace financeiro {

namespace {

// Takes the field out of the focus chain as well as out of editing, so the keyboard passes over
// boxes that only show the chosen bill. The same pointer comes back, which lets the constructor
// wrap the call around the creation of the field.
QLineEdit *somenteLeitura(QLineEdit *campo)
{
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    return campo;
}

// Read-only by default, since the value, discount and discounted value only mirror the row.
// crrncedtValorPago passes false, being the amount the user types.
qel::CurrencyEdit *quantia(QWidget *pai, const char *nome, const char *formato, bool leitura = true)
{
    auto *campo = nomeado(new qel::CurrencyEdit(pai), nome);
    campo->setDisplayFormat(QLatin1String(formato));
    if (leitura) {
        campo->setReadOnly(true);
        campo->setFocusPolicy(Qt::NoFocus);
    }
    return campo;
}

// A null column gives an invalid QDate, whose text is empty, so a bill without that date shows a
// blank box. 5 March 2024 becomes 05/03/2024.
QString dia(const QVariant &valor)
{
    return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TfrmControleConsultaBaixaFatura::TfrmControleConsultaBaixaFatura(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmControleConsultaBaixaFatura"));
    setWindowTitle(QStringLiteral("Controle de Consulta e Baixa de Faturas"));

    auto *periodo = new QGroupBox(QStringLiteral("Informe o período desejado (data vencimento)"), this);
    dtedtInicio = nomeado(new qel::DateEdit(periodo), "dtedtInicio");
    dtedtFim = nomeado(new qel::DateEdit(periodo), "dtedtFim");
    chkbxBaixados = nomeado(new QCheckBox(QStringLiteral("Exibir Baixados"), periodo), "chkbxBaixados");
    btbtnExibir = nomeado(new QPushButton(QStringLiteral("Exibir Faturas"), periodo), "btbtnExibir");
    auto *linhaPeriodo = new QHBoxLayout(periodo);
    linhaPeriodo->addWidget(dtedtInicio);
    linhaPeriodo->addWidget(new QLabel(QStringLiteral("até"), periodo));
    linhaPeriodo->addWidget(dtedtFim);
    linhaPeriodo->addWidget(chkbxBaixados);
    linhaPeriodo->addWidget(btbtnExibir);
    edtPesquisa = nomeado(new QLineEdit(this), "edtPesquisa");
    documento::maiusculas(edtPesquisa);
    auto *topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(rotulado(QStringLiteral("Digite o numero da fatura ou o nome do cliente para localizar"),
                             edtPesquisa, this),
                    1);

    dbgrdDados = nomeado(new qel::DataGrid(this), "dbgrdDados");
    dbgrdDados->setStyleSheet(QStringLiteral("QTableView { background-color: #ffffe1; }"));
    // The order of these columns matters to Localizar, which picks them by position: 0 is the bill
    // number and 2 the customer's name. Moving either one means changing the indexes there too.
    m_lista = new search::GradePesquisa(
        dbgrdDados,
        {{QStringLiteral("NUMERO_FATURA"), QStringLiteral("N.º Fatura"), 70},
         {QStringLiteral("ORDEM_FATURA"), QStringLiteral("Ordem"), 40},
         {QStringLiteral("NOME_CLI"), QStringLiteral("Nome do Cliente"), 300},
         {QStringLiteral("DATA_EMISSAO"), QStringLiteral("Data Emissão"), 70},
         {QStringLiteral("DATA_FATURA"), QStringLiteral("Data Vencim."), 70},
         {QStringLiteral("DATA_PAGAMENTO"), QStringLiteral("Data Pagam."), 70},
         {QStringLiteral("VALOR_FATURA"), QStringLiteral("Valor da Fatura"), 78, QStringLiteral("#,0.00")},
         {QStringLiteral("PORC_DESCONTO"), QStringLiteral("Desconto"), 50, QStringLiteral("#,0.000")},
         {QStringLiteral("VALOR_COM_DESCONTO"), QStringLiteral("Valor com Desc."), 85, QStringLiteral("#,0.00")},
         {QStringLiteral("DATA_COM_DESCONTO"), QStringLiteral("Data Pag. c/Desc."), 95},
         {QStringLiteral("COND_ESPECIAL"), QStringLiteral("Cond. Especial"), 180}},
        this);
    // The style is worked out from baixada each time it is asked for, so a mark made after the
    // listing shows up in bold without loading the rows again.
    dbgrdDados->setRowStyler([this](int linha) {
        qel::RowStyle estilo;
        estilo.bold = baixada(linha);
        return estilo;
    });

    pnlDocumentos = nomeado(new QGroupBox(this), "pnlDocumentos");
    mmNotaFiscal = nomeado(new QPlainTextEdit(pnlDocumentos), "mmNotaFiscal");
    mmValorNota = nomeado(new QPlainTextEdit(pnlDocumentos), "mmValorNota");
    auto *fecharDocumentos = new QPushButton(QStringLiteral("X"), pnlDocumentos);
    auto *documentos = new QHBoxLayout(pnlDocumentos);
    documentos->addWidget(rotulado(QStringLiteral("Nº Nota Fiscal"), mmNotaFiscal, pnlDocumentos));
    documentos->addWidget(rotulado(QStringLiteral("Valor R$"), mmValorNota, pnlDocumentos));
    documentos->addWidget(fecharDocumentos, 0, Qt::AlignTop);
    // The documents panel takes no room until ExibirDocumentos shows it; its X button only hides
    // it again, and the text stays in place until the next call replaces it.
    pnlDocumentos->hide();

    auto *detalhe = new QWidget(this);
    edtNumeroFatura = somenteLeitura(nomeado(new QLineEdit(detalhe), "edtNumeroFatura"));
    edtOrdem = somenteLeitura(nomeado(new QLineEdit(detalhe), "edtOrdem"));
    edtDataEmissao = somenteLeitura(nomeado(new QLineEdit(detalhe), "edtDataEmissao"));
    edtNomeCliente = somenteLeitura(nomeado(new QLineEdit(detalhe), "edtNomeCliente"));
    edtVencimento = somenteLeitura(nomeado(new QLineEdit(detalhe), "edtVencimento"));
    crrncedtValor = quantia(detalhe, "crrncedtValor", "R$ ,0.00");
    crrncedtDesconto = quantia(detalhe, "crrncedtDesconto", ",0.000");
    crrncedtValorDesconto = quantia(detalhe, "crrncedtValorDesconto", "R$ ,0.00");
    edtDataDesconto = somenteLeitura(nomeado(new QLineEdit(detalhe), "edtDataDesconto"));
    edtCondEspecial = somenteLeitura(nomeado(new QLineEdit(detalhe), "edtCondEspecial"));
    btbtnExibirDocumentos = nomeado(new QPushButton(QStringLiteral("Exibir Documentos"), detalhe), "btbtnExibirDocumentos");
    btbtnCancelarBaixa = nomeado(new QPushButton(QStringLiteral("Cancelar baixa"), detalhe), "btbtnCancelarBaixa");
    auto *baixa = new QGroupBox(QStringLiteral("Baixar Fatura"), detalhe);
    dtedtDataPagamento = nomeado(new qel::DateEdit(baixa), "dtedtDataPagamento");
    crrncedtValorPago = quantia(baixa, "crrncedtValorPago", "R$ ,0.00", false);
    btbtnBaixar = nomeado(new QPushButton(QStringLiteral("Baixar Fatura"), baixa), "btbtnBaixar");
    auto *linhaBaixa = new QHBoxLayout(baixa);
    linhaBaixa->addWidget(rotulado(QStringLiteral("Data Pagamento"), dtedtDataPagamento, baixa));
    linhaBaixa->addWidget(rotulado(QStringLiteral("Valor pago"), crrncedtValorPago, baixa));
    linhaBaixa->addWidget(btbtnBaixar, 0, Qt::AlignBottom);
    auto *grade = new QGridLayout(detalhe);
    grade->addWidget(new QLabel(QStringLiteral("Clique duplo para exibir os dados do documento"), detalhe), 0, 0, 1, 5);
    grade->addWidget(rotulado(QStringLiteral("N.º Fatura"), edtNumeroFatura, detalhe), 1, 0);
    grade->addWidget(rotulado(QStringLiteral("N.º Ordem"), edtOrdem, detalhe), 1, 1);
    grade->addWidget(rotulado(QStringLiteral("Data Emissão"), edtDataEmissao, detalhe), 1, 2);
    grade->addWidget(rotulado(QStringLiteral("Nome do Cliente"), edtNomeCliente, detalhe), 1, 3, 1, 2);
    grade->addWidget(rotulado(QStringLiteral("Data de vencimento"), edtVencimento, detalhe), 2, 0);
    grade->addWidget(rotulado(QStringLiteral("Valor da fatura"), crrncedtValor, detalhe), 2, 1);
    grade->addWidget(rotulado(QStringLiteral("Desconto %"), crrncedtDesconto, detalhe), 2, 2);
    grade->addWidget(rotulado(QStringLiteral("Valor com desconto"), crrncedtValorDesconto, detalhe), 2, 3);
    grade->addWidget(rotulado(QStringLiteral("Data pag. c/desconto"), edtDataDesconto, detalhe), 2, 4);
    grade->addWidget(rotulado(QStringLiteral("Cond. Especial"), edtCondEspecial, detalhe), 3, 0, 1, 3);
    grade->addWidget(btbtnExibirDocumentos, 3, 3, Qt::AlignBottom);
    grade->addWidget(btbtnCancelarBaixa, 3, 4, Qt::AlignBottom);
    grade->addWidget(baixa, 4, 0, 1, 5);

    btbtnFechar = nomeado(new QPushButton(QStringLiteral("&Fechar"), this), "btbtnFechar");
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btbtnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(pnlDocumentos);
    layout->addWidget(dbgrdDados, 1);
    layout->addWidget(detalhe);
    layout->addLayout(rodape);
    resize(1000, 640);

    // In a QDialog an auto-default button can be pressed by Enter from another field. With it off,
    // Enter in a date or in the search box does not list, settle or cancel anything.
    for (QPushButton *b : {btbtnExibir, btbtnExibirDocumentos, btbtnCancelarBaixa, btbtnBaixar, btbtnFechar})
        b->setAutoDefault(false);
    connect(btbtnExibir, &QPushButton::clicked, this, qel::guarded([this] { AbrirConsulta(); }));
    connect(btbtnBaixar, &QPushButton::clicked, this, qel::guarded([this] { BaixarFatura(); }));
    connect(btbtnCancelarBaixa, &QPushButton::clicked, this, qel::guarded([this] { CancelarBaixa(); }));
    connect(btbtnExibirDocumentos, &QPushButton::clicked, this, qel::guarded([this] { ExibirDocumentos(); }));
    connect(fecharDocumentos, &QPushButton::clicked, pnlDocumentos, &QWidget::hide);
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(dbgrdDados, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this](int) { EscolherFatura(); }));
    // The search runs on each change of the text, so the cursor moves while the user is still
    // typing.
    connect(edtPesquisa, &QLineEdit::textChanged, this, qel::guarded([this](const QString &t) { Localizar(t); }));

    // Both ends start at today, so pressing the list button at once gives the bills due today.
    // Nothing is queried until then.
    dtedtInicio->setDate(QDate::currentDate());
    dtedtFim->setDate(QDate::currentDate());
    // Both buttons wait for EscolherFatura, because settling and cancelling take the bill from the
    // detail boxes, which are empty until a row has been double-clicked.
    btbtnBaixar->setEnabled(false);
    btbtnCancelarBaixa->setEnabled(false);
}

TfrmControleConsultaBaixaFatura::~TfrmControleConsultaBaixaFatura()
{
    // Qt deletes children in the order they were added, and the grid was added first, so m_lista
    // would otherwise outlive the grid it works on. Deleting it here also takes it off the
    // parent's list, so it is not deleted twice.
    delete m_lista; // before its grid
}

// One form of the key for both sides: the columns of a listed row and the texts of the detail
// boxes. Trimming makes padded column values match, so "123  " and " 1" give "123/1". Build each
// key of m_baixados through this method, or a mark will not be found.
QString TfrmControleConsultaBaixaFatura::chave(const QString &numero, const QString &ordem)
{
    return numero.trimmed() + QLatin1Char('/') + ordem.trimmed();
}

// Reads the given row, not the current one, because the row styler asks about rows the cursor is
// not on.
bool TfrmControleConsultaBaixaFatura::baixada(int linha) const
{
    const search::SearchGrid &linhas = m_lista->linhas();
    const auto valor = [&](const char *campo) {
        return linhas.value(linha, linhas.fieldIndex(QLatin1String(campo))).toString();
    };
    // A mark made since the listing wins over the listed column, which is the fallback when the
    // key is absent. A row listed with S and cancelled afterwards has the mark N, so it counts as
    // open although the loaded row still says S.
    const QString baixado =
        m_baixados.value(chave(valor("NUMERO_FATURA"), valor("ORDEM_FATURA")), valor("BAIXADO")).trimmed();
    return baixado == QLatin1String("S");
}

void TfrmControleConsultaBaixaFatura::AbrirConsulta()
{
    // A typed date that is not a date counts as missing.
    if (!dtedtInicio->date().isValid() || !dtedtFim->date().isValid())
        return;
    // BETWEEN takes in both end dates. The inner joins drop an item whose bill header or customer
    // is not stored. I.* brings the item's own columns, among them BAIXADO, which baixada needs
    // although the grid has no column for it.
    QString sql = QStringLiteral(
        "SELECT I.*, C.NOME_CLI, F.DATA_EMISSAO, F.NOTA_FISCAL, F.VALOR_NOTA_FISCAL FROM ITEM_FATURA I "
        "JOIN FATURA F ON F.NUMERO_FATURA = I.NUMERO_FATURA JOIN CLIENTE C ON C.CODIGO_CLI = F.CODIGO_CLI "
        "WHERE I.DATA_FATURA BETWEEN :DataIni AND :DataFim");
    // Ticked, the box narrows the list to settled bills; unticked, open and settled bills come
    // together and bold tells them apart.
    if (chkbxBaixados->isChecked())
        sql += QStringLiteral(" AND I.BAIXADO = 'S'");
    sql += QStringLiteral(" ORDER BY I.DATA_FATURA");
    dbgrdDados->hide();
    // The marks belong to the previous listing. Left in place they would override the freshly read
    // BAIXADO: an old N would hide a settlement stored since by someone else.
    m_baixados.clear();
    m_lista->carregar(Dados->Conexao, sql,
                      {{QStringLiteral("DataIni"), dtedtInicio->date()}, {QStringLiteral("DataFim"), dtedtFim->date()}});
    dbgrdDados->show();
    if (m_lista->quantidade() == 0)
        qel::msg::information(QStringLiteral("Nada encontrado no período informado! Tecle <ENTER>."), this);
    // The settle button is off again after a listing, whatever was chosen before; a new
    // double-click on an open bill turns it on.
    btbtnBaixar->setEnabled(false);
}

// The kind of text decides the column: "1520" parses as an integer and searches the numbers, while
// "SILVA" or an empty text searches the names. Digits mixed with other characters, as in "1520/2",
// also go to the names.
void TfrmControleConsultaBaixaFatura::Localizar(const QString &texto)
{
    bool numero = false;
    texto.toLongLong(&numero);
    m_lista->selecionarColuna(numero ? 0 : 2);
    m_lista->localizar(texto);
}

void TfrmControleConsultaBaixaFatura::EscolherFatura()
{
    // The payment fields are emptied before the row is read, so a date or amount typed for the
    // previous bill cannot be carried over to this one.
    crrncedtValorPago->setValue(Money());
    dtedtDataPagamento->setDate(QDate());
    const int linha = m_lista->linhaAtual();
    // Without a current row the boxes and buttons keep their state; only the payment fields have
    // been cleared.
    if (linha >= 0) {
        const auto v = [this](const char *campo) { return m_lista->valor(QLatin1String(campo)); };
        edtNumeroFatura->setText(v("NUMERO_FATURA").toString().trimmed());
        edtOrdem->setText(v("ORDEM_FATURA").toString().trimmed());
        edtDataEmissao->setText(dia(v("DATA_EMISSAO")));
        edtNomeCliente->setText(v("NOME_CLI").toString());
        edtVencimento->setText(dia(v("DATA_FATURA")));
        crrncedtValor->setValue(ds::moneyOf(v("VALOR_FATURA")));
        crrncedtDesconto->setValue(ds::moneyOf(v("PORC_DESCONTO")));
        crrncedtValorDesconto->setValue(ds::moneyOf(v("VALOR_COM_DESCONTO")));
        edtDataDesconto->setText(dia(v("DATA_COM_DESCONTO")));
        edtCondEspecial->setText(v("COND_ESPECIAL").toString());
        if (!baixada(linha))
            btbtnBaixar->setEnabled(true);
        btbtnCancelarBaixa->setEnabled(true);
    }
    dtedtDataPagamento->setFocus();
}

// The key comes from the detail boxes, so the mark lands on the bill that was written even if the
// search has moved the cursor meanwhile. The grid is told to restyle because none of its data
// changed.
void TfrmControleConsultaBaixaFatura::marcar(const QString &baixado)
{
    m_baixados.insert(chave(edtNumeroFatura->text(), edtOrdem->text()), baixado);
    dbgrdDados->restyle();
}

void TfrmControleConsultaBaixaFatura::BaixarFatura()
{
    const Money pago = crrncedtValorPago->value();
    // A missing date or an amount of zero or less ends the attempt without a message; the focus on
    // the date shows where to go on.
    if (!dtedtDataPagamento->date().isValid() || pago <= Money()) {
        dtedtDataPagamento->setFocus();
        return;
    }
    // The amount paid is compared with both the full and the discounted value. An inconsistent one
    // is not forbidden, it only needs the user's consent.
    if (FaturaRules::pagamentoInconsistente(pago, crrncedtValor->value(), crrncedtValorDesconto->value())
        && !qel::msg::question(QStringLiteral("Valor inconsistente, deseja continuar?"), this))
        return;
    // A false result has two outcomes: with ErroGravacao set the window closes as rejected,
    // otherwise it stays open with the typed payment intact. In neither case is the row marked.
    if (!baixarDuplicata(*Dados, edtNumeroFatura->text(), edtOrdem->text(), dtedtDataPagamento->date(), pago)) {
        if (Dados->ErroGravacao)
            reject();
        return;
    }
    marcar(QStringLiteral("S"));
    // With the date and the amount empty, a second press of the button stops at the first check
    // instead of settling the same bill again.
    crrncedtValorPago->setValue(Money());
    dtedtDataPagamento->setDate(QDate());
    dbgrdDados->setFocus();
}

// Asks first, then cancels the bill shown in the detail boxes. Failure is handled as in
// BaixarFatura: a write error closes the window, any other refusal leaves it and the mark as they
// were.
void TfrmControleConsultaBaixaFatura::CancelarBaixa()
{
    if (!qel::msg::question(QStringLiteral("Tem certeza que deseja cancelar?"), this))
        return;
    if (!cancelarBaixaDuplicata(*Dados, edtNumeroFatura->text(), edtOrdem->text())) {
        if (Dados->ErroGravacao)
            reject();
        return;
    }
    // An explicit N is stored rather than the mark removed, since without one baixada would fall
    // back to the listed column, which may still say S.
    marcar(QStringLiteral("N"));
}

// Works from the list's current row, so no double-click is needed first. The two texts come from
// the bill's header, which makes them the same for all orders of one bill.
void TfrmControleConsultaBaixaFatura::ExibirDocumentos()
{
    if (m_lista->linhaAtual() < 0)
        return;
    mmNotaFiscal->setPlainText(m_lista->valor(QStringLiteral("NOTA_FISCAL")).toString());
    mmValorNota->setPlainText(m_lista->valor(QStringLiteral("VALOR_NOTA_FISCAL")).toString());
    pnlDocumentos->show();
}

} // namespace financeiro
