/*
 * Edits one manual cash entry as a positive value plus an account, and lets the account's type
 * decide whether it is stored as credit or debit. Opening fills the payment forms and today's
 * date; loading an existing row reads its account and payment form back from the database. Before
 * a save, conferir validates the input and keeps the account it found in m_conta, which aoGravar
 * then uses. aoGravar therefore relies on a conferir that returned true for the same input.
 */
#include "finance/untLancamentoDespesa.h"

#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"

#include <exception>

namespace financeiro {

using data::LancamentosCaixa;

namespace {

// The history column holds what the description box takes.
constexpr int kTamanhoDescricao = 60;

} // namespace

TfrmLancamentoDespesa::TfrmLancamentoDespesa(QWidget *parent)
    : cadastro::CadastroBase({search::Entidade::Caixa, QStringLiteral("Lançamento de Créditos e Débitos em Caixa"),
                              cadastro::CodigoCadastro::Nenhum},
                             parent)
{
    setObjectName(QStringLiteral("frmLancamentoDespesa"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    edtDescricao = maiusculas(QStringLiteral("edtDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 3);
    edtDescricao->setMaxLength(kTamanhoDescricao);
    novaLinha();
    mskedtData = data(QStringLiteral("mskedtData"), QStringLiteral("DATA"), QStringLiteral("Data Lançamento"));
    novaLinha();
    conta = pesquisa(search::Entidade::PlanoConta, QStringLiteral("cmbedtCodigoConta"), QString(),
                     QStringLiteral("Plano de Contas"), QStringLiteral("EdtNomeConta"), QString(), 2,
                     search::Perfil::DaEntidade, QStringLiteral("99.999;1;_"));
    conta->enterPesquisa = true;
    conta->perfil.larguras = {100, 400, 100, 0, 0, 0, 0, 0};
    // These two members are shortcuts to widgets that the search field conta created, not further
    // widgets.
    cmbedtCodigoConta = conta->codigo;
    EdtNomeConta = conta->descricao;
    // The name is display only: it follows from the code, and conferir looks the account up by the
    // code alone.
    EdtNomeConta->setReadOnly(true);
    EdtNomeConta->setFocusPolicy(Qt::NoFocus);
    novaLinha();
    crrncedtValor = layoutAtual().currency(QStringLiteral("crrncedtValor"), QStringLiteral("R$ ,0.00"));
    colocar(crrncedtValor, QStringLiteral("Valor"));
    cmbbxFormaPagamento = layoutAtual().comboBox(QStringLiteral("cmbbxFormaPagamento"), {}, false);
    colocar(cmbbxFormaPagamento, QStringLiteral("Forma de Pagamento"), 2);
    btbtnIncluir->setText(QStringLiteral("&Confirmar"));
    btbtnFechar->setText(QStringLiteral("&Fechar"));
}

void TfrmLancamentoDespesa::aoAbrir()
{
    cmbbxFormaPagamento->clear();
    ds::ClientDataSet &aux = *Dados->ClienteAuxiliar;
    // ClienteAuxiliar belongs to Dados, not to this window, so it is closed before its SQL is
    // replaced and again as soon as the list is read.
    aux.close();
    aux.setSql(QStringLiteral("Select COD_PAGAMENTO,DESCRICAO from FORMA_PAGAMENTO WHERE ATIVO =:P1 order by DESCRICAO"));
    aux.setParam(QStringLiteral("P1"), QStringLiteral("S"));
    aux.open();
    // Items have the form "code - description", such as "3 - DINHEIRO". formaNaLista builds the
    // same text to find an item, and codigoPagamento gets the code back from it, so the three have
    // to change together.
    for (aux.first(); !aux.eof(); aux.next())
        cmbbxFormaPagamento->addItem(aux.fieldByName(QStringLiteral("COD_PAGAMENTO")).asString() + QStringLiteral(" - ")
                                     + aux.fieldByName(QStringLiteral("DESCRICAO")).asString());
    aux.close();
    if (cmbbxFormaPagamento->count() > 0)
        cmbbxFormaPagamento->setCurrentIndex(0);
    mskedtData->setDate(QDate::currentDate());
}

void TfrmLancamentoDespesa::aoCarregar()
{
    CarregarLancamento();
}

void TfrmLancamentoDespesa::formaNaLista(int codigo, const QString &descricao)
{
    const QString texto = QString::number(codigo) + QStringLiteral(" - ") + descricao;
    // findText matches the whole text and its case by default. Code 3 with a description that
    // differs from the listed one is therefore not found, and is added as an item of its own.
    int i = cmbbxFormaPagamento->findText(texto);
    if (i < 0) {
        // The entry's own payment form, since made inactive, stays offered:
        // saving another change must not switch it silently.
        cmbbxFormaPagamento->addItem(texto);
        i = cmbbxFormaPagamento->count() - 1;
    }
    cmbbxFormaPagamento->setCurrentIndex(i);
}

// Fills the widgets that the row alone cannot supply: account code, account name, value and
// payment form. Both look-ups share one read transaction, and a null key skips its query and
// leaves those widgets untouched.
void TfrmLancamentoDespesa::CarregarLancamento()
{
    const ds::ClientDataSet &linha = cadeia();
    try {
        fb::Transaction transacao(Dados->Conexao);
        if (!linha.fieldByName(QStringLiteral("ID_PLANO_CONTA")).isNull()) {
            fb::Statement consulta(transacao, QStringLiteral("select COD_CONTA, DESCRICAO_PLANO, TIPO_CONTA from "
                                                             "PLANO_CONTA where ID_PLANO_CONTA = ?"));
            consulta.setParam(0, linha.fieldByName(QStringLiteral("ID_PLANO_CONTA")).asInteger());
            fb::ResultSet r = consulta.open(transacao);
            if (r.next()) {
                cmbedtCodigoConta->setText(r.value(0).toString());
                EdtNomeConta->setText(r.value(1).toString());
                // The row has two money columns and the editor one box; the account type picks the
                // column. With type "R" and CREDITO 150, DEBITO 0 the box shows 150, while any
                // other type reads DEBITO.
                crrncedtValor->setValue(r.value(2).toString() == QLatin1String("R")
                                            ? linha.fieldByName(QStringLiteral("CREDITO")).asMoney()
                                            : linha.fieldByName(QStringLiteral("DEBITO")).asMoney());
            }
            r.close();
        }
        // This query is in the same try block as the first, so a failure here also empties the
        // account and value already set above.
        if (!linha.fieldByName(QStringLiteral("COD_PAGAMENTO")).isNull()) {
            fb::Statement consulta(transacao,
                                   QStringLiteral("select COD_PAGAMENTO, DESCRICAO from FORMA_PAGAMENTO where "
                                                  "COD_PAGAMENTO = ?"));
            consulta.setParam(0, linha.fieldByName(QStringLiteral("COD_PAGAMENTO")).asInteger());
            fb::ResultSet r = consulta.open(transacao);
            if (r.next())
                formaNaLista(r.value(0).toInt(), r.value(1).toString());
            r.close();
        }
        transacao.commit();
    } catch (const std::exception &) {
        // A row whose account cannot be read opens as one without account:
        // no half-filled editor.
        cmbedtCodigoConta->clear();
        EdtNomeConta->clear();
        crrncedtValor->setValue(qel::Money());
    }
}

bool TfrmLancamentoDespesa::conferir()
{
    // Dropped first, so that a refused check cannot leave the account of an earlier attempt for
    // aoGravar.
    m_conta.reset();
    // Zero and negative values are refused: the direction of the entry comes from the account,
    // never from a sign.
    const bool valorPositivo = crrncedtValor->value() > qel::Money();
    if (!mskedtData->date().isValid() || cmbedtCodigoConta->isBlank() || !valorPositivo
        || !LancamentosCaixa::codigoPagamento(cmbbxFormaPagamento->currentText())) {
        edtDescricao->setFocus();
        return false;
    }
    try {
        fb::Transaction transacao(Dados->Conexao);
        // The code is looked up again at save time, as the box may hold a code that names no
        // account. The result also brings the id and type that aoGravar stores by.
        m_conta = LancamentosCaixa::conta(transacao, cmbedtCodigoConta->text());
        transacao.commit();
    } catch (const std::exception &) {
        m_conta.reset(); // a failed look-up counts as not found
    }
    if (!m_conta) {
        qel::msg::plain(QString::fromUtf8(data::kMsgContaNaoEncontrada), this);
        cmbedtCodigoConta->setFocus();
        return false;
    }
    return true;
}

// Writes the columns that have no direct counterpart among the widgets. Both the payment code and
// m_conta are dereferenced without a test, because conferir has already refused input that lacks
// either.
void TfrmLancamentoDespesa::aoGravar(ds::ClientDataSet &dataSet)
{
    dataSet.fieldByName(QStringLiteral("AUTOMATICO")).setValue(QStringLiteral("N"));
    dataSet.fieldByName(QStringLiteral("COD_PAGAMENTO"))
        .setValue(*LancamentosCaixa::codigoPagamento(cmbbxFormaPagamento->currentText()));
    dataSet.fieldByName(QStringLiteral("ID_PLANO_CONTA")).setValue(m_conta->id);
    const bool credito = LancamentosCaixa::credito(m_conta->tipo);
    // Both columns are written every time, the unused one as zero. A value of 80 on a credit
    // account gives CREDITO 80, DEBITO 0; moving the entry to a debit account gives CREDITO 0,
    // DEBITO 80, where setting just one column would leave the old 80 behind.
    dataSet.fieldByName(QStringLiteral("CREDITO")).setValue(credito ? crrncedtValor->value() : qel::Money());
    dataSet.fieldByName(QStringLiteral("DEBITO")).setValue(credito ? qel::Money() : crrncedtValor->value());
}

} // namespace financeiro
