/*
 * Builds a small cash-entry dialog, fills it from a settled title and posts one cash-book row
 * linked to that title. The constructor makes the controls with an empty payment list;
 * PrepararLancamento then picks the title, narrows the account search and loads the defaults. It
 * has to run before the user saves, because btbtnGravarClick refuses an empty payment form. The
 * title kind and number chosen there wait in m_titulo and m_numero until the save puts them in the
 * row.
 */
#include "finance/untLancamentoRapidoCaixa.h"

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "finance/Titulos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QScreen>
#include <QVBoxLayout>

namespace financeiro {

using data::LancamentosCaixa;

TfrmLancamentoRapidoCaixa::TfrmLancamentoRapidoCaixa(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmLancamentoRapidoCaixa"));
    setWindowTitle(QStringLiteral("Lançamento em Caixa"));
    // CustomizeWindowHint drops the default title-bar buttons, so the title bar offers no close
    // button and Fechar is the visible way out.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *quadro = new QWidget(this);
    qel::FormBuilder campos(quadro);
    mskedtData = campos.date(QStringLiteral("mskedtData"));
    campos.add(QStringLiteral("Data"), mskedtData);
    edtHistorico = campos.upperCase(QStringLiteral("edtHistorico"), 60);
    campos.add(QStringLiteral("Histórico"), edtHistorico, 3);
    campos.newRow();
    conta = new cadastro::CampoPesquisa(search::Entidade::PlanoConta, QStringLiteral("cmbedtCodigoConta"),
                                        QStringLiteral("EdtNomeConta"), quadro);
    // The code and name edits are placed in the grid one by one, so the composite itself is
    // hidden. It must stay alive: PrepararLancamento still sets its search profile and look-up
    // condition.
    conta->hide();
    conta->enterPesquisa = true;
    cmbedtCodigoConta = conta->codigo;
    cmbedtCodigoConta->setEditMask(QStringLiteral("99.999;1;_"));
    EdtNomeConta = conta->descricao;
    // The name only mirrors the account code, so it can be neither typed in nor focused.
    EdtNomeConta->setReadOnly(true);
    EdtNomeConta->setEnabled(false);
    campos.add(QStringLiteral("Plano de Contas"), cmbedtCodigoConta);
    campos.addControl(EdtNomeConta, 3);
    campos.newRow();
    crrncedtValor = campos.currency(QStringLiteral("crrncedtValor"), QStringLiteral("R$ ,0.00"));
    campos.add(QStringLiteral("Valor"), crrncedtValor);
    cmbbxFormaPagamento = campos.comboBox(QStringLiteral("cmbbxFormaPagamento"), {}, false);
    campos.add(QStringLiteral("Forma de Pagamento"), cmbbxFormaPagamento, 3);

    auto *botoes = new qel::ButtonBar(this);
    btbtnGravar = botoes->add(QStringLiteral("btbtnGravar"), QStringLiteral("Gravar"), QStringLiteral("document-save"));
    btbtnFechar = botoes->add(QStringLiteral("btbtnFechar"), QStringLiteral("Fechar"), QStringLiteral("window-close"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(quadro);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(btbtnGravar, &QPushButton::clicked, this, qel::guarded([this] { btbtnGravarClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// The receivable key wins when both texts are numbers: "57" and "" give Receber 57, "" and "12"
// give Pagar 12. If neither is a number, m_titulo keeps its value, which is Nenhum on a new form,
// and the entry carries no title. The account, history and value are only proposals that the user
// may change before saving.
void TfrmLancamentoRapidoCaixa::PrepararLancamento(const QString &contaReceber, const QString &contaPagar,
                                                   const QString &dataTexto, const QString &historico,
                                                   const QString &codigoConta, const QString &flag, double valor)
{
    bool ok = false;
    if (const int n = contaReceber.trimmed().toInt(&ok); ok) {
        m_titulo = LancamentosCaixa::Titulo::Receber;
        m_numero = n;
    } else if (const int p = contaPagar.trimmed().toInt(&ok); ok) {
        m_titulo = LancamentosCaixa::Titulo::Pagar;
        m_numero = p;
    }
    // The search and the look-up offer only accounts of the title's type.
    const QString tipo = LancamentosCaixa::tipoDe(m_titulo);
    // The search takes the type as a bound parameter and the look-up as literal SQL, so a change
    // to one rule has to be made in both. An empty type leaves both as they were.
    if (!tipo.isEmpty()) {
        conta->perfil.where = QStringLiteral(" where COD_CONTA_MASTER is not null and TIPO_CONTA = :TIPO_CONTA ");
        conta->perfil.parametros.insert(QStringLiteral("TIPO_CONTA"), tipo);
        conta->consulta.condicao = tipo == QLatin1String("R") ? QStringLiteral("TIPO_CONTA = 'R'")
                                                              : QStringLiteral("TIPO_CONTA = 'D'");
    }

    // Cleared first so that a second call does not list each payment form twice.
    cmbbxFormaPagamento->clear();
    // The auxiliary dataset belongs to Dados rather than to this form, so it is closed before its
    // SQL is replaced and again after the loop.
    ds::ClientDataSet &aux = *Dados->ClienteAuxiliar;
    aux.close();
    aux.setSql(QStringLiteral("select COD_PAGAMENTO, DESCRICAO from FORMA_PAGAMENTO where ATIVO = :ATIVO "
                              "order by DESCRICAO"));
    aux.setParam(QStringLiteral("ATIVO"), QStringLiteral("S"));
    aux.open();
    // The item text is the only place the code is kept: an entry such as "3 - CHEQUE" is turned
    // back into its number by codigoPagamento at the save. A change to this format must be matched
    // there and in the findText call below.
    for (aux.first(); !aux.eof(); aux.next())
        cmbbxFormaPagamento->addItem(aux.fieldByName(QStringLiteral("COD_PAGAMENTO")).asString() + QStringLiteral(" - ")
                                     + aux.fieldByName(QStringLiteral("DESCRICAO")).asString());
    aux.close();
    if (cmbbxFormaPagamento->count() > 0)
        cmbbxFormaPagamento->setCurrentIndex(0);

    // Text in any other shape gives an invalid QDate, and the save refuses an invalid date.
    mskedtData->setDate(QDate::fromString(dataTexto, QStringLiteral("dd/MM/yyyy")));
    edtHistorico->setText(historico);
    cmbedtCodigoConta->setText(codigoConta);
    crrncedtValor->setValue(valor);

    if (!cmbedtCodigoConta->isBlank()) {
        fb::Transaction transacao(Dados->Conexao);
        // Blue marks a revenue account and red any other. A code that is not found leaves the name
        // and its colour untouched.
        if (const auto c = LancamentosCaixa::conta(transacao, cmbedtCodigoConta->text())) {
            EdtNomeConta->setText(c->descricao);
            EdtNomeConta->setStyleSheet(c->tipo == QLatin1String("R") ? QStringLiteral("color: blue;")
                                                                      : QStringLiteral("color: red;"));
        }
        transacao.commit();
    }

    // The payment form of the title passed in, read by its own key.
    if (!flag.isEmpty() && m_titulo != LancamentosCaixa::Titulo::Nenhum) {
        const Titulos titulos(m_titulo == LancamentosCaixa::Titulo::Receber ? Lado::Receber : Lado::Pagar);
        fb::Transaction transacao(Dados->Conexao);
        // A table name cannot be a bound parameter, so it is put into the text from Titulos, while
        // the title number is bound.
        fb::Statement consulta(transacao,
                               QStringLiteral("SELECT F.COD_PAGAMENTO, F.DESCRICAO FROM %1 T JOIN FORMA_PAGAMENTO F ON "
                                              "F.COD_PAGAMENTO = T.COD_PAGAMENTO WHERE T.NR_DUPLICATA = ?")
                                   .arg(titulos.tabela()));
        consulta.setParam(0, m_numero);
        fb::ResultSet linha = consulta.open(transacao);
        if (linha.next()) {
            const QString texto = linha.value(0).toString() + QStringLiteral(" - ") + linha.value(1).toString();
            // findText matches the whole text by default, so the string has to be built exactly
            // like the list items. A form that is no longer active is not in the list; the index
            // is then -1 and the first entry stays selected.
            const int i = cmbbxFormaPagamento->findText(texto);
            if (i >= 0)
                cmbbxFormaPagamento->setCurrentIndex(i);
        }
        // The cursor lives inside the transaction, so it is closed before the commit.
        linha.close();
        transacao.commit();
    }
}

// Checks the fields, then posts the entry through GravacaoDocumento, whose result decides whether
// the dialog closes.
void TfrmLancamentoRapidoCaixa::btbtnGravarClick()
{
    const std::optional<int> forma = LancamentosCaixa::codigoPagamento(cmbbxFormaPagamento->currentText());
    // Zero and negative values are refused along with blank fields. The test of forma also guards
    // the dereference below.
    if (!mskedtData->date().isValid() || edtHistorico->text().trimmed().isEmpty() || cmbedtCodigoConta->isBlank()
        || !(crrncedtValor->value() > qel::Money()) || cmbbxFormaPagamento->currentText().trimmed().isEmpty()
        || !forma) {
        qel::msg::plain(QString::fromUtf8(kMsgInformeTodosDados), this);
        return;
    }
    const LancamentosCaixa::Lancamento lancamento{mskedtData->date(), edtHistorico->text().trimmed(),
                                                  cmbedtCodigoConta->text(), *forma, crrncedtValor->value(),
                                                  m_titulo, m_numero};
    data::GravacaoDocumento gravacao(*Dados);
    // The entry is written in the transaction of the unit of work. The lambda holds lancamento by
    // reference, so gravar has to run before this method returns.
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        LancamentosCaixa::lancar(unidade.transaction(), lancamento);
        return true;
    });
    switch (gravacao.gravar()) {
    case data::Gravacao::Gravado:
        accept();
        break;
    case data::Gravacao::Corrigir:
        break; // stays open with what was typed
    case data::Gravacao::Fechar:
        reject();
        break;
    }
}

} // namespace financeiro
