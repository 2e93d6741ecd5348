/*
 * Runs the window in which a bill and its instalments are typed, stored, found again, printed and
 * deleted. The instalments live in m_fatura; the grid's model reads them from its dataset on
 * demand, so each change to m_fatura is followed by a refresh of the model and, through
 * RecalcularTotais, of the total. Novo and CarregarFatura open a bill, Adicionar and ExcluirItem
 * change its lines, and Salvar stores, prints and then empties the window through Cancelar. The
 * state kept by the base form decides what is allowed: nothing is added or saved while idle, and
 * only a loaded bill can be deleted.
 */
#include "finance/untControleEmissaoFatura.h"

#include "finance/untReportEmissaoFatura.h"

#include "kit/cadastro/CampoPesquisa.h"
#include "kit/documento/ConsultasEstoque.h"
#include "kit/documento/GradeItens.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "util/untBiblioteca.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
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

// Shared by the amount fields of the window. The grid's columns use the plain ",0.00", without the
// currency sign.
constexpr char kMoeda[] = "R$ ,0.00";

} // namespace

TfrmControleEmissaoFatura::TfrmControleEmissaoFatura(QWidget *parent)
    : documento::FormularioDocumento("frmControleEmissaoFatura", QStringLiteral("Controle de Emissão de Fatura"),
                                     parent)
    , m_fatura(*Dados)
{
    pnlIdentificacao = nomeado(new QWidget(this), "pnlIdentificacao");
    edtNumeroFatura = nomeado(new QLineEdit(pnlIdentificacao), "edtNumeroFatura");
    edtNumeroFatura->setMaxLength(kTamanhoNumeroFatura);
    documento::maiusculas(edtNumeroFatura);
    dtedtDataEmissao = nomeado(new qel::DateEdit(pnlIdentificacao), "dtedtDataEmissao");
    cliente = new cadastro::CampoPesquisa(search::Entidade::Cliente, QStringLiteral("cmbedtCodigo"),
                                          QStringLiteral("edtNomeCliente"), pnlIdentificacao);
    cliente->enterPesquisa = true;
    QFont negrito = cliente->codigo->font();
    negrito.setBold(true);
    cliente->codigo->setFont(negrito);
    cliente->descricao->setFont(negrito);
    cliente->descricao->setStyleSheet(QStringLiteral("background-color: #00ff00;"));
    auto *identificacao = new QHBoxLayout(pnlIdentificacao);
    identificacao->addWidget(rotulado(QStringLiteral("N.º Fatura"), edtNumeroFatura, pnlIdentificacao));
    identificacao->addWidget(rotulado(QStringLiteral("Data Emissão"), dtedtDataEmissao, pnlIdentificacao));
    identificacao->addWidget(rotulado(QStringLiteral("Código / Nome do Cliente"), cliente, pnlIdentificacao), 1);

    pnlEntrada = nomeado(new QWidget(this), "pnlEntrada");
    edtOrdem = nomeado(new QLineEdit(pnlEntrada), "edtOrdem");
    edtOrdem->setMaxLength(4);
    // Length and validator together limit the order to four digits. The field can still be empty,
    // which is why Adicionar checks the result of FaturaRules::ordem.
    edtOrdem->setValidator(new QIntValidator(0, 9999, edtOrdem));
    dtedtVencimento = nomeado(new qel::DateEdit(pnlEntrada), "dtedtVencimento");
    crrncedtValor = nomeado(new qel::CurrencyEdit(pnlEntrada), "crrncedtValor");
    crrncedtValor->setDisplayFormat(QLatin1String(kMoeda));
    crrncedtDesconto = nomeado(new qel::CurrencyEdit(pnlEntrada), "crrncedtDesconto");
    crrncedtDesconto->setDisplayFormat(QStringLiteral(",0.000"));
    crrncedtValorDesconto = nomeado(new qel::CurrencyEdit(pnlEntrada), "crrncedtValorDesconto");
    crrncedtValorDesconto->setDisplayFormat(QLatin1String(kMoeda));
    // The text has to keep its slashes, because both the check on leaving the field and Adicionar
    // parse it as dd/MM/yyyy.
    mskedtDataDesconto = nomeado(new qel::MaskEdit(QStringLiteral("99/99/9999;1; "), pnlEntrada), "mskedtDataDesconto");
    edtCondEspecial = nomeado(new QLineEdit(pnlEntrada), "edtCondEspecial");
    edtCondEspecial->setMaxLength(kTamanhoCondEspecial);
    documento::maiusculas(edtCondEspecial);
    btbtnAdicionar = nomeado(new qel::GlyphButton(QStringLiteral("Adicionar"), QStringLiteral("list-add"), pnlEntrada),
                             "btbtnAdicionar");
    btbtnAdicionar->setAutoDefault(false);
    auto *entrada = new QGridLayout(pnlEntrada);
    entrada->addWidget(rotulado(QStringLiteral("N.º Ordem"), edtOrdem, pnlEntrada), 0, 0);
    entrada->addWidget(rotulado(QStringLiteral("Data de vencimento"), dtedtVencimento, pnlEntrada), 0, 1);
    entrada->addWidget(rotulado(QStringLiteral("Valor de cada fatura"), crrncedtValor, pnlEntrada), 0, 2);
    entrada->addWidget(rotulado(QStringLiteral("Desconto %"), crrncedtDesconto, pnlEntrada), 0, 3);
    entrada->addWidget(rotulado(QStringLiteral("Valor com desconto"), crrncedtValorDesconto, pnlEntrada), 0, 4);
    entrada->addWidget(rotulado(QStringLiteral("Data pag. c/desconto"), mskedtDataDesconto, pnlEntrada), 1, 0);
    entrada->addWidget(rotulado(QStringLiteral("Cond. Especial"), edtCondEspecial, pnlEntrada), 1, 1, 1, 3);
    entrada->addWidget(btbtnAdicionar, 1, 4, Qt::AlignBottom);

    pnlDuplicatas = nomeado(new QWidget(this), "pnlDuplicatas");
    dbgrdDuplicatas = nomeado(new documento::GradeItens(pnlDuplicatas), "dbgrdDuplicatas");
    dbgrdDuplicatas->setStyleSheet(QStringLiteral("QTableView { background-color: #ffffe1; }"));
    mmNotaFiscal = nomeado(new QPlainTextEdit(pnlDuplicatas), "mmNotaFiscal");
    mmValorNota = nomeado(new QPlainTextEdit(pnlDuplicatas), "mmValorNota");
    for (QPlainTextEdit *memo : {mmNotaFiscal, mmValorNota}) {
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Without this a Tab would be typed into the text, and the keyboard could not leave the
        // memo that way.
        memo->setTabChangesFocus(true);
        memo->setMaximumHeight(80);
    }
    crrncedtTotal = nomeado(new qel::CurrencyEdit(pnlDuplicatas), "crrncedtTotal");
    crrncedtTotal->setDisplayFormat(QLatin1String(kMoeda));
    crrncedtTotal->setReadOnly(true);
    crrncedtTotal->setFocusPolicy(Qt::NoFocus);
    crrncedtTotal->fitLargestAmount();
    auto *duplicatas = new QGridLayout(pnlDuplicatas);
    duplicatas->setContentsMargins(0, 0, 0, 0);
    duplicatas->addWidget(dbgrdDuplicatas, 0, 0, 1, 3);
    duplicatas->addWidget(new QLabel(QStringLiteral("Selecione e pressione (Delete) para excluir"), pnlDuplicatas), 1,
                          0, 1, 3);
    duplicatas->addWidget(rotulado(QStringLiteral("Nº Nota Fiscal"), mmNotaFiscal, pnlDuplicatas), 2, 0);
    duplicatas->addWidget(rotulado(QStringLiteral("Valor R$"), mmValorNota, pnlDuplicatas), 2, 1);
    duplicatas->addWidget(rotulado(QStringLiteral("Valor Total"), crrncedtTotal, pnlDuplicatas), 2, 2, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlIdentificacao);
    layout->addWidget(pnlEntrada);
    layout->addWidget(pnlDuplicatas, 1);
    QHBoxLayout *botoes = criarBotoes();
    btbtnImprimir = nomeado(new qel::GlyphButton(QStringLiteral("Imprimir"), QStringLiteral("document-print"), this),
                            "btbtnImprimir");
    btbtnImprimir->setAutoDefault(false);
    // The row of buttons comes from criarBotoes, so it must exist before the print button can be
    // placed. The index of btbtnLocalizar plus one puts printing directly after searching.
    botoes->insertWidget(botoes->indexOf(btbtnLocalizar) + 1, btbtnImprimir);
    connect(btbtnImprimir, &QPushButton::clicked, this, qel::guarded([this] { ImprimirFatura(); }));
    layout->addLayout(botoes);
    resize(760, 560);
    definirAreas({pnlIdentificacao, pnlEntrada, pnlDuplicatas});

    // Has to come before Cancelar below, which refreshes m_modelo.
    montarGrade();
    connect(btbtnAdicionar, &QPushButton::clicked, this, qel::guarded([this] { Adicionar(); }));
    qel::onLeave(crrncedtDesconto, [this] { crrncedtDescontoExit(); });
    qel::onLeave(mskedtDataDesconto, [this] { mskedtDataDescontoExit(); });
    // The window starts through the same path that ends each job: no bill open, fields empty,
    // printing off and the focus on the button for a new bill.
    Cancelar();
}

TfrmControleEmissaoFatura::~TfrmControleEmissaoFatura()
{
    // Hidden while whole: leaving the code edit runs its look-up.
    hide();
}

// Binds each grid column to a function that reads a dataset row when the cell is asked for. The
// functions hold a reference to m_fatura's dataset, not a copy, so they stay right as lines come
// and go, but the model must be told through atualizar.
void TfrmControleEmissaoFatura::montarGrade()
{
    ds::ClientDataSet &itens = m_fatura.duplicatas();
    m_modelo = new documento::ModeloItens([this] { return m_fatura.quantidade(); }, this);
    // Each of these helpers returns the reader for one column. The field name is kept as a bare
    // pointer, which holds because the callers pass string literals; a temporary string would be
    // gone by the time a cell is drawn. The field is looked up by name on each read, so no index
    // is remembered between datasets.
    auto texto = [&itens](const char *campo) {
        return [&itens, campo](int l) {
            return itens.valueAt(l, itens.fieldByName(QLatin1String(campo)).index()).toString().trimmed();
        };
    };
    // A null date turns into an invalid QDate and so into an empty cell.
    auto dia = [&itens](const char *campo) {
        return [&itens, campo](int l) {
            return itens.valueAt(l, itens.fieldByName(QLatin1String(campo)).index()).toDate().toString(
                QStringLiteral("dd/MM/yyyy"));
        };
    };
    auto quantia = [&itens](const char *campo, const char *formato) {
        return [&itens, campo, formato](int l) {
            const QVariant valor = itens.valueAt(l, itens.fieldByName(QLatin1String(campo)).index());
            // Null and zero are told apart: a column with no value gives an empty cell, while a
            // stored zero is formatted as a number.
            return valor.isNull() ? QString() : qel::fmt::formatMoney(ds::moneyOf(valor), QLatin1String(formato));
        };
    };
    m_modelo->definirColunas({
        {QStringLiteral("N.º Ordem"), texto("ORDEM_FATURA"), {}, 70},
        {QStringLiteral("Valor Fatura"), quantia("VALOR_FATURA", ",0.00"), {}, 75, true},
        {QStringLiteral("Data Fatura"), dia("DATA_FATURA"), {}, 80},
        {QStringLiteral("Desconto"), quantia("PORC_DESCONTO", ",0.000"), {}, 60, true},
        {QStringLiteral("Data Pag. c/Desconto"), dia("DATA_COM_DESCONTO"), {}, 116},
        {QStringLiteral("Valor c/Desconto"), quantia("VALOR_COM_DESCONTO", ",0.00"), {}, 89, true},
        {QStringLiteral("Cond. Especial"), texto("COND_ESPECIAL"), {}, 200},
    });
    dbgrdDuplicatas->setModel(m_modelo);
    ligarGrade(dbgrdDuplicatas, m_modelo);
}

// With tudo false the amount stays, so equal instalments can be entered one after another by
// typing only what differs. The due date is left alone in both cases.
void TfrmControleEmissaoFatura::limparEntrada(bool tudo)
{
    edtOrdem->clear();
    if (tudo)
        crrncedtValor->setValue(Money());
    crrncedtDesconto->setValue(Money());
    crrncedtValorDesconto->setValue(Money());
    mskedtDataDesconto->setText(QString());
    edtCondEspecial->clear();
}

void TfrmControleEmissaoFatura::RecalcularTotais()
{
    crrncedtTotal->setValue(m_fatura.total());
}

// Drops the open bill without asking and returns the window to idle. The model is refreshed right
// after the bill is closed, so that the grid does not go on showing its rows. The number is made
// editable again because CarregarFatura locks it.
void TfrmControleEmissaoFatura::Cancelar()
{
    m_fatura.fechar();
    m_modelo->atualizar();
    LimparCampos(this);
    cliente->descricao->clear();
    edtNumeroFatura->setReadOnly(false);
    RecalcularTotais();
    entrarOcioso();
    btbtnImprimir->setEnabled(false);
    btbtnNovo->setFocus();
}

// Starts an empty bill. The number is unlocked here as well, since the window may still be showing
// a loaded bill when a new one is begun.
void TfrmControleEmissaoFatura::Novo()
{
    m_fatura.novo();
    m_modelo->atualizar();
    edtNumeroFatura->setReadOnly(false);
    entrarNovo();
    edtNumeroFatura->setFocus();
}

// Runs when the percentage field is left, and at no other time. A discounted value typed by hand
// afterwards is therefore kept, until the percentage is left again and the result is worked out
// anew from the amount.
void TfrmControleEmissaoFatura::crrncedtDescontoExit()
{
    crrncedtValorDesconto->setValue(FaturaRules::valorComDesconto(crrncedtValor->value(), crrncedtDesconto->value()));
}

void TfrmControleEmissaoFatura::mskedtDataDescontoExit()
{
    // An untouched field is allowed, as the discount date is optional. The test is isBlank because
    // a masked text that keeps its slashes is not an empty string.
    if (mskedtDataDesconto->isBlank())
        return;
    // Qt rejects dates that do not exist as well as incomplete ones: 31/02/2024 fails here, is
    // cleared and gets the focus back.
    if (!QDate::fromString(mskedtDataDesconto->text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
        qel::msg::errorTitled(QStringLiteral("QelFatura"), QStringLiteral("Data Inválida"), this);
        mskedtDataDesconto->setText(QString());
        mskedtDataDesconto->setFocus();
    }
}

// Turns the entry fields into one instalment of the open bill. A missing order or an amount of
// zero or less is passed over without a message, and what was typed remains.
void TfrmControleEmissaoFatura::Adicionar()
{
    if (estado() == Estado::Ocioso || !m_fatura.aberta())
        return;
    const std::optional<QString> ordem = FaturaRules::ordem(edtOrdem->text());
    if (!ordem || crrncedtValor->value() <= Money())
        return;
    NovaDuplicata d;
    d.ordem = *ordem;
    d.valor = crrncedtValor->value();
    // Without a valid due date the instalment falls due today.
    d.vencimento = dtedtVencimento->date().isValid() ? dtedtVencimento->date() : QDate::currentDate();
    d.percentual = crrncedtDesconto->value();
    d.valorComDesconto = crrncedtValorDesconto->value();
    // A blank field does not parse and leaves a null date, which stands for no discount date.
    d.dataComDesconto = QDate::fromString(mskedtDataDesconto->text(), QStringLiteral("dd/MM/yyyy"));
    d.condEspecial = AllTrim(edtCondEspecial->text());
    // Three outcomes: a repeated order clears the whole entry, amount included, and asks for
    // another; a refusal leaves the fields as typed so the user can try again; only an accepted
    // line goes on to refresh the grid.
    switch (m_fatura.adicionar(edtNumeroFatura->text(), d)) {
    case Fatura::Inclusao::OrdemRepetida:
        qel::msg::information(QStringLiteral("Ordem de fatura já existe! Tecle <ENTER>."), this);
        limparEntrada(true);
        edtOrdem->setFocus();
        return;
    case Fatura::Inclusao::Recusada:
        qel::msg::warning(QStringLiteral("Erro na gravação dos dados! Verifique."), this);
        return;
    case Fatura::Inclusao::Incluida:
        break;
    }
    // The model comes first, then the total, so both show the new line before the fields are made
    // ready for the next one.
    m_modelo->atualizar();
    RecalcularTotais();
    limparEntrada(false);
    edtOrdem->setFocus();
}

// linha is the dataset's row number, the same one the model passes to its column readers. Rows
// after the removed one move up, so the model must be refreshed before any row number is used
// again.
void TfrmControleEmissaoFatura::ExcluirItem(int linha)
{
    m_fatura.remover(linha);
    m_modelo->atualizar();
    RecalcularTotais();
}

// Empty when the text of the code field gives no integer; GravarFatura treats that like an unknown
// customer.
std::optional<int> TfrmControleEmissaoFatura::codigoCliente() const
{
    return documento::numeroInteiro(cliente->codigo->text());
}

// Checks the window, fills the header and stores it with the lines held in m_fatura. True means
// stored; on false the caller must leave the window alone. A missing number, customer or
// instalment ends it without a message.
bool TfrmControleEmissaoFatura::GravarFatura()
{
    if (AllTrim(edtNumeroFatura->text()).isEmpty() || AllTrim(cliente->codigo->text()).isEmpty()
        || m_fatura.quantidade() == 0)
        return false;
    const std::optional<int> codigo = codigoCliente();
    // The code is looked up again at this point instead of relying on the name on screen, which
    // may belong to a code typed earlier.
    if (!codigo || !nomeClienteFatura(*Dados, *codigo)) {
        qel::msg::information(QStringLiteral("Cliente não encontrado! Informe corretamente."), this);
        cliente->codigo->setFocus();
        return false;
    }
    if (!dtedtDataEmissao->date().isValid()) {
        dtedtDataEmissao->setFocus();
        return false;
    }
    CabecalhoFatura c;
    c.numero = FaturaRules::numero(edtNumeroFatura->text());
    // The number is put back into the field in the form in which it is stored, because
    // ImprimirFatura, which Salvar calls next, reads it from there.
    edtNumeroFatura->setText(c.numero);
    c.emissao = dtedtDataEmissao->date();
    c.codigoCliente = *codigo;
    c.notaFiscal = mmNotaFiscal->toPlainText();
    c.valorNotaFiscal = mmValorNota->toPlainText();
    // Any result other than Gravado counts as not stored.
    return m_fatura.gravar(c) == data::Gravacao::Gravado;
}

void TfrmControleEmissaoFatura::Salvar()
{
    if (estado() == Estado::Ocioso)
        return;
    if (!GravarFatura())
        return; // nothing stored: the window keeps what was typed
    // Printing takes the number from the window, so it has to happen after the bill is stored and
    // before Cancelar empties the fields.
    ImprimirFatura();
    Cancelar();
}

// Describes a search over bills joined to their customers, with three columns of 100, 100 and 400,
// and loads the bill whose number comes back. An empty answer changes nothing, so the bill on
// screen stays.
void TfrmControleEmissaoFatura::Localizar()
{
    const relatorios::PerfilPesquisa perfil{QStringLiteral("Faturas"),
                                            QStringLiteral(" FATURA F, CLIENTE C "),
                                            QStringLiteral(" ORDER BY DATA_EMISSAO "),
                                            QStringLiteral(" where F.CODIGO_CLI = C.CODIGO_CLI "),
                                            QStringLiteral("F.NUMERO_FATURA, F.DATA_EMISSAO, C.NOME_CLI"),
                                            QStringLiteral("Numero,Data Emissão,Nome do Cliente"),
                                            3,
                                            {100, 100, 400, 0, 0, 0, 0, 0},
                                            {}};
    const QString numero = documento::pesquisar(this, perfil, QStringLiteral("NUMERO_FATURA,DATA_EMISSAO,NOME_CLI"));
    if (!AllTrim(numero).isEmpty())
        CarregarFatura(AllTrim(numero));
}

// Replaces whatever the window holds with the stored bill. If it cannot be loaded the window goes
// back to idle instead of keeping the earlier bill on screen.
bool TfrmControleEmissaoFatura::CarregarFatura(const QString &numero)
{
    if (!m_fatura.carregar(numero)) {
        Cancelar();
        return false;
    }
    entrarCarregado();
    btbtnImprimir->setEnabled(true);
    const CabecalhoFatura c = m_fatura.cabecalho();
    edtNumeroFatura->setText(c.numero);
    // The number identifies the stored bill, so it is locked while that bill is loaded; Cancelar
    // and Novo unlock it.
    edtNumeroFatura->setReadOnly(true);
    dtedtDataEmissao->setDate(c.emissao);
    cliente->codigo->setText(QString::number(c.codigoCliente));
    // The name comes from the loaded bill and is set directly, together with the code, so showing
    // it does not depend on the user leaving the code field.
    cliente->descricao->setText(m_fatura.nomeCliente());
    mmNotaFiscal->setPlainText(c.notaFiscal);
    mmValorNota->setPlainText(c.valorNotaFiscal);
    m_modelo->atualizar();
    RecalcularTotais();
    // A bill may have no instalments, and then there is no row 0 to select.
    if (m_fatura.quantidade() > 0)
        dbgrdDuplicatas->selectRow(0);
    edtOrdem->setFocus();
    return true;
}

// Only the number goes to the report, not the fields or the lines on screen, so changes not yet
// saved are not passed to it.
void TfrmControleEmissaoFatura::ImprimirFatura()
{
    TfrmReportEmissaoFatura relatorio(this);
    relatorio.Imprimir(edtNumeroFatura->text());
}

// Needs a loaded bill, as a new one has nothing stored to delete; Cancelar is the way to drop
// that. After a failed deletion the bill stays open on screen, and the window is emptied only once
// the deletion has been written.
void TfrmControleEmissaoFatura::Excluir()
{
    if (estado() != Estado::Carregado)
        return;
    if (!qel::msg::question(QStringLiteral("Deseja mesmo excluir a fatura selecionada?"), this))
        return;
    if (m_fatura.excluir() != data::Gravacao::Gravado) {
        qel::msg::warning(QStringLiteral("Erro na exclusão da fatura! Tecle <ENTER>."), this);
        return;
    }
    Cancelar();
}

} // namespace financeiro
