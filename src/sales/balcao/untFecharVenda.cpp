/*
 * Closes a counter sale: takes discount, freight, customer, seller and up to two payment forms,
 * and hands the whole closing to GravacaoVenda in one piece. CarregarDaSessao fills the controls
 * and m_regras from the session. From then on, leaving a field reads the edits into m_regras, lets
 * the rules decide and shows the result. btbtnFechaVendaClick repeats that for the field still
 * being edited, runs its checks in order and ends in GravarVenda. The session is shared with the
 * caller, which learns the outcome from the dialog result and from the flags NovaVenda and
 * FechamentoCancelado.
 */
#include "sales/balcao/untFecharVenda.h"

#include "app/AccessRights.h"
#include "data/MovimentoFinanceiro.h"
#include "data/untDados.h"
#include "kit/acesso/untAcessoSenha.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/cadastro/LargurasColunas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "sales/balcao/GravacaoVenda.h"
#include "sales/balcao/SessaoVenda.h"
#include "sales/balcao/untControleParcelamento.h"
#include "sales/ServicosVenda.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

using vendas::Money;

namespace {

// Options for the short lookups here, which write nothing; anything that changes the sale goes
// through GravacaoVenda.
fb::TransactionOptions leitura()
{
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    return opcoes;
}

// Every row of a two-column query (text shown, key as item data) into a list.
void preencherLista(QComboBox *lista, const QString &sql)
{
    // Refilling starts from an empty list, so loading another sale into the same form does not
    // double the entries. Afterwards the first row is selected, or none (-1) when the query gave
    // no rows; the callers then move the selection to the stored key.
    lista->clear();
    fb::Transaction transacao(Dados->Conexao, leitura());
    fb::Statement consulta(transacao, sql);
    fb::ResultSet linhas = consulta.open(transacao);
    while (linhas.next())
        lista->addItem(linhas.value(0).toString(), linhas.value(1));
    // The cursor is closed before the commit that ends the transaction it reads from.
    linhas.close();
    transacao.commit();
    lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
}

// Selects the entry whose key is the code given as text; false when none has it.
bool selecionarChave(QComboBox *lista, const QString &codigo)
{
    // Blank or non-numeric text never reaches findData. For " 7 " key 7 is looked up; for "7A" or
    // a key not in the list the result is false and the selection stays where it was, which after
    // preencherLista is the first row.
    bool numero = false;
    const int chave = codigo.trimmed().toInt(&numero);
    if (!numero)
        return false;
    const int indice = lista->findData(chave);
    if (indice < 0)
        return false;
    lista->setCurrentIndex(indice);
    return true;
}

// No selection gives nullopt rather than 0, so a caller can tell "nothing chosen" from a key and
// picks its own fallback.
std::optional<int> chaveSelecionada(const QComboBox *lista)
{
    if (lista->currentIndex() < 0)
        return std::nullopt;
    return lista->currentData().toInt();
}

// The amount of an edit: what the form holds while the edit shows it (the
// edit keeps only its displayed decimals, a total of 27,9999 shows 28,00),
// what the user typed once it differs.
Money lido(const qel::CurrencyEdit *edit, Money atual)
{
    // Comparing at the edit's own decimals keeps the finer amount. With 27,9999 held and two
    // decimals shown, 28,00 in the edit returns 27,9999, also when the user types 28,00 again;
    // 27,50 differs and is returned as typed.
    return edit->value() == atual.roundedTo(edit->decimals()) ? atual : edit->value();
}

// A read-only amount also refuses the focus, so it drops out of the tab order and can never be the
// field that campoDeixado or sairDoCampoAtual has to treat.
qel::CurrencyEdit *valor(qel::FormBuilder &campos, const char *nome, const QString &formato, bool somenteLeitura)
{
    qel::CurrencyEdit *edit = campos.currency(QLatin1String(nome), formato);
    if (somenteLeitura) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}

} // namespace

// Builds the controls and connections but loads no sale: CarregarDaSessao or CarregarFechamento
// must run before the values mean anything. The session is held by reference and has to outlive
// the form.
TfrmFecharVenda::TfrmFecharVenda(vendas::SessaoVenda &sessao, QWidget *parent)
    : qel::QelForm(parent)
    , m_sessao(sessao)
{
    setObjectName(QStringLiteral("frmFecharVenda"));
    setWindowTitle(QStringLiteral("Fechamento da Venda"));
    // No close box: it is left with "Fechar Venda" or "Cancelar".
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);
    auto *quadro = new QWidget(this);
    qel::FormBuilder campos(quadro);
    // Created in the tab order.
    crrncedtValorVenda = valor(campos, "crrncedtValorVenda", QStringLiteral(",0.00"), true);
    campos.add(QStringLiteral("Valor da Venda"), crrncedtValorVenda);
    crrncedtDesconto = valor(campos, "crrncedtDesconto", QStringLiteral(",0.00"), false);
    campos.add(QStringLiteral("Desconto"), crrncedtDesconto);
    crrncedtFrete = valor(campos, "crrncedtFrete", QStringLiteral(",0.00"), false);
    campos.add(QStringLiteral("Frete"), crrncedtFrete);
    campos.newRow();

    cliente = new cadastro::CampoPesquisa(search::Entidade::Cliente, QStringLiteral("cmbedtCodigoCliente"),
                                          QStringLiteral("edtNomeCliente"), quadro);
    // The search finds active customers only. CarregarFechamento reads the customer without this
    // condition, so a stored sale still shows a customer deactivated since.
    cliente->consulta.condicao = QStringLiteral("STATUS_CLI = 'S'");
    cliente->enterPesquisa = true;
    cliente->aviso = qel::msg::Kind::Information;
    cmbedtCodigoCliente = cliente->codigo;
    edtNomeCliente = cliente->descricao;
    campos.add(QStringLiteral("Código"), cliente, 2);
    crrncedtSaldoDevedor = valor(campos, "crrncedtSaldoDevedor", QStringLiteral(",0.00"), true);
    campos.add(QStringLiteral("Saldo Devedor"), crrncedtSaldoDevedor);
    crrncedtLimiteCredito = valor(campos, "crrncedtLimiteCredito", QStringLiteral(",0.00"), true);
    campos.add(QStringLiteral("Limite de Crédito"), crrncedtLimiteCredito);
    campos.newRow();

    // Each text takes the width of the sale's column it is stored in.
    const cadastro::LargurasColunas venda(Dados->Conexao, QStringLiteral("VENDA"));
    edtObservacao = campos.upperCase(QStringLiteral("edtObservacao"), venda.largura(QStringLiteral("OBS_VENDA")));
    campos.add(QStringLiteral("Observações"), edtObservacao, 4);
    campos.newRow();
    edtMarca = campos.upperCase(QStringLiteral("edtMarca"), venda.largura(QStringLiteral("MARCA_VENDA")));
    campos.add(QStringLiteral("Marca"), edtMarca);
    edtModelo = campos.upperCase(QStringLiteral("edtModelo"), venda.largura(QStringLiteral("MODELO_VENDA")));
    campos.add(QStringLiteral("Modelo"), edtModelo);
    edtPlaca = campos.upperCase(QStringLiteral("edtPlaca"), venda.largura(QStringLiteral("PLACA_VENDA")));
    campos.add(QStringLiteral("Placa"), edtPlaca);
    edtKm = campos.upperCase(QStringLiteral("edtKm"), venda.largura(QStringLiteral("KM_VENDA")));
    campos.add(QStringLiteral("Km"), edtKm);
    campos.newRow();

    qel::FormBuilder vendedor = campos.group(QStringLiteral("Vendedor"), 4, QStringLiteral("grpbxVendedor"));
    cmbbxVendedor = vendedor.comboBox(QStringLiteral("cmbbxVendedor"), {}, false);
    vendedor.addControl(cmbbxVendedor);
    campos.newRow();

    // Both payment lines are created here, but the second stays hidden until m_regras.SegundaLinha
    // asks for it. Its label is kept in rxlblParcelado because it has to be hidden and shown
    // together with the list and the amount.
    qel::FormBuilder pagamentos =
        campos.group(QStringLiteral("Formas de Pagamento"), 4, QStringLiteral("grpbxFormasPagamento"));
    cmbbxPagamento1 = pagamentos.comboBox(QStringLiteral("cmbbxPagamento1"), {}, false);
    pagamentos.add(QStringLiteral("A vista / Parcelado"), cmbbxPagamento1, 2);
    crrncedtValor1 = pagamentos.currency(QStringLiteral("crrncedtValor1"), QStringLiteral("0.00"));
    pagamentos.addControl(crrncedtValor1);
    pagamentos.newRow();
    cmbbxPagamento2 = pagamentos.comboBox(QStringLiteral("cmbbxPagamento2"), {}, false);
    rxlblParcelado = pagamentos.add(QStringLiteral("A vista / Parcelado"), cmbbxPagamento2, 2);
    rxlblParcelado->setObjectName(QStringLiteral("rxlblParcelado"));
    crrncedtValor2 = pagamentos.currency(QStringLiteral("crrncedtValor2"), QStringLiteral("0.00"));
    pagamentos.addControl(crrncedtValor2);
    campos.newRow();

    crrncedtValorCalculado = valor(campos, "crrncedtValorCalculado", QStringLiteral(",0.00"), true);
    campos.add(QStringLiteral("Total da Venda :"), crrncedtValorCalculado);
    crrncedtValorPago = valor(campos, "crrncedtValorPago", QStringLiteral(",0.00"), false);
    campos.add(QStringLiteral("Valor Pago :"), crrncedtValorPago);
    crrncedtTroco = valor(campos, "crrncedtTroco", QStringLiteral(",0.00"), true);
    campos.add(QStringLiteral("Troco :"), crrncedtTroco);
    for (qel::CurrencyEdit *grande : {crrncedtValorCalculado, crrncedtValorPago, crrncedtTroco}) {
        QFont fonte = grande->font();
        fonte.setPointSize(fonte.pointSize() + 4);
        fonte.setBold(true);
        grande->setFont(fonte);
        // Comes after setFont, since the width an amount needs depends on the enlarged bold font.
        grande->fitLargestAmount();
    }
    layout->addWidget(quadro);

    auto *botoes = new qel::ButtonBar(this);
    btbtnFechaVenda =
        botoes->add(QStringLiteral("btbtnFechaVenda"), QStringLiteral("Fechar Venda (F4)"), QStringLiteral("dialog-ok"));
    btbtnCancelar =
        botoes->add(QStringLiteral("btbtnCancelar"), QStringLiteral("Cancelar (ESC)"), QStringLiteral("dialog-cancel"));
    // A click runs F4 from the field being typed in, the same as the key:
    // the button does not take the focus (nor trigger that field's exit).
    btbtnFechaVenda->setFocusPolicy(Qt::TabFocus);
    btbtnCancelar->setFocusPolicy(Qt::TabFocus);
    // Without auto-default, Enter typed in a field is not taken by the dialog as a press of one of
    // these buttons.
    btbtnFechaVenda->setAutoDefault(false);
    btbtnCancelar->setAutoDefault(false);
    layout->addLayout(botoes);
    // The placeholder text is never meant to be read: loading a sale ends with an empty Mensagem.
    rxlblMensagem = new QLabel(QStringLiteral("<< mensagem >>"), this);
    rxlblMensagem->setObjectName(QStringLiteral("rxlblMensagem"));
    rxlblMensagem->setAlignment(Qt::AlignCenter);
    rxlblMensagem->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    layout->addWidget(rxlblMensagem);

    connect(btbtnFechaVenda, &QPushButton::clicked, this, qel::guarded([this] { btbtnFechaVendaClick(); }));
    connect(btbtnCancelar, &QPushButton::clicked, this, qel::guarded([this] { btbtnCancelarClick(); }));
    // The change due follows the received amount while it is typed, not just when the field is
    // left.
    connect(crrncedtValorPago, &qel::CurrencyEdit::valueChanged, this,
            qel::guarded([this] { crrncedtValorPagoChange(); }));
    connect(cliente, &cadastro::CampoPesquisa::encontrado, this,
            qel::guarded([this](const QString &codigo, const QString &nome) { mostrarCliente(codigo, nome); }));
    // One watcher reports the field being left to campoDeixado, which picks the handler, so the
    // amount edits need no exit connection of their own.
    new qel::LeaveWatch(this, [this](QWidget *deixado) { campoDeixado(deixado); });
    mostrarSegundaLinha(false);
    // Called outright because mostrarSegundaLinha resizes only when the line's visibility changes,
    // which need not happen here.
    ajustarTamanho();
}

TfrmFecharVenda::~TfrmFecharVenda() = default;

// ---- preparing ------------------------------------------------------------------

void TfrmFecharVenda::CarregarFechamento(const QString &idFuncionario, const QString &codPagamento1, Money frete,
                                         Money valorVenda, Money desconto, Money valor1, Money valor2,
                                         const QString &codPagamento2, const QString &codigoCliente,
                                         const QString &marca, const QString &modelo, const QString &placa,
                                         const QString &km, const QString &observacao, bool novaVenda)
{
    // Decides the later path of the closing: a stored sale is checked for instalments already
    // received and needs a password to be saved again, a new one does neither.
    NovaVenda = novaVenda;
    edtObservacao->setText(observacao);
    edtMarca->setText(marca);
    edtModelo->setText(modelo);
    edtPlaca->setText(placa);
    edtKm->setText(km);

    // The lists must be filled before their keys are selected, since filling clears them and puts
    // the selection on the first row.
    preencherLista(cmbbxVendedor, QStringLiteral("SELECT NOME_FUNCIONARIO, ID_FUNCIONARIO FROM FUNCIONARIO "
                                                 "ORDER BY NOME_FUNCIONARIO, ID_FUNCIONARIO"));
    selecionarChave(cmbbxVendedor, idFuncionario);
    const QString formas =
        QStringLiteral("SELECT DESCRICAO, COD_PAGAMENTO FROM FORMA_PAGAMENTO WHERE ATIVO = 'S' ORDER BY DESCRICAO");
    preencherLista(cmbbxPagamento1, formas);
    preencherLista(cmbbxPagamento2, formas);
    // The list holds active payment forms only, so a stored form that has since been deactivated
    // is not found. The result is kept because the amounts depend on it: without a first form its
    // amount is loaded as zero, and the rules are told whether a second form exists.
    const bool primeira = selecionarChave(cmbbxPagamento1, codPagamento1);
    const bool segunda = selecionarChave(cmbbxPagamento2, codPagamento2);

    // The customer given, or the counter customer.
    {
        // A numeric code is looked up by key. Otherwise the query is the one for the counter
        // customer, with the lowest code taken if several carry that name.
        fb::Transaction transacao(Dados->Conexao, leitura());
        bool numero = false;
        const int codigo = codigoCliente.trimmed().toInt(&numero);
        fb::Statement consulta(transacao, numero ? QStringLiteral("SELECT CODIGO_CLI, NOME_CLI FROM CLIENTE WHERE "
                                                                  "CODIGO_CLI = ?")
                                                 : QStringLiteral("SELECT FIRST 1 CODIGO_CLI, NOME_CLI FROM CLIENTE "
                                                                  "WHERE NOME_CLI = 'CLIENTE BALCAO' ORDER BY "
                                                                  "CODIGO_CLI"));
        // The counter customer's query has no placeholder, so the parameter is set for the numeric
        // query alone.
        if (numero)
            consulta.setParam(0, codigo);
        fb::ResultSet linha = consulta.open(transacao);
        // The counter customer stands in for a blank code only. Text such as "12A" also runs that
        // query, but its row is not taken and the customer stays empty, so a wrong code is not
        // silently replaced.
        const bool achou = (numero || codigoCliente.trimmed().isEmpty()) && linha.next();
        const QString achado = achou ? linha.value(0).toString() : QString();
        const QString nome = achou ? linha.value(1).toString() : QString();
        linha.close();
        transacao.commit();
        // The code is set with the edit's signals blocked because the row has just been read;
        // mostrarCliente is called directly to show the name and credit.
        const QSignalBlocker semConsulta(cmbedtCodigoCliente);
        cmbedtCodigoCliente->setText(achado);
        mostrarCliente(achado, nome);
    }

    // The rules receive the amounts before mostrarValores runs, since that method copies from
    // m_regras to the edits and would otherwise show the previous state.
    m_regras.Carregar(valorVenda, desconto, frete, primeira ? valor1 : Money(), valor2, segunda, novaVenda);
    mostrarSegundaLinha(m_regras.SegundaLinha);
    mostrarValores();
    Mensagem(QString());
}

// Loads the closing from one of two sources. A new sale has just its total and customer, so all
// else starts blank or zero and a blank customer becomes the counter customer. A stored sale
// brings its header fields back, but the total still comes from the session, not from a header
// column.
void TfrmFecharVenda::CarregarDaSessao()
{
    vendas::SessaoVenda &s = m_sessao;
    if (s.NovaVenda) {
        CarregarFechamento(QString(), QString(), Money(), s.TotalVenda, Money(), Money(), Money(), QString(),
                           s.CodigoCliente, QString(), QString(), QString(), QString(), QString(), true);
        return;
    }
    const ds::ClientDataSet &v = s.CabecalhoGravado();
    auto texto = [&](const char *campo) { return v.fieldByName(QLatin1String(campo)).asString(); };
    auto valor = [&](const char *campo) { return v.fieldByName(QLatin1String(campo)).asMoney(); };
    CarregarFechamento(texto("ID_FUNCIONARIO"), texto("COD_PAGAMENTO"), valor("FRETE"), s.TotalVenda, valor("DESCONTO"),
                       valor("VALOR_PAG1"), valor("VALOR_PAG2"), texto("COD_PAGAMENTO2"), texto("CODIGO_CLI"),
                       texto("MARCA_VENDA"), texto("MODELO_VENDA"), texto("PLACA_VENDA"), texto("KM_VENDA"),
                       texto("OBS_VENDA"), false);
}

// Shows name, debt and credit limit for a customer. With no valid code or an empty name the credit
// is not read and the default CreditoCliente is shown, which replaces the figures of the customer
// shown before.
void TfrmFecharVenda::mostrarCliente(const QString &codigo, const QString &nome)
{
    edtNomeCliente->setText(nome);
    bool numero = false;
    const int cod = codigo.trimmed().toInt(&numero);
    vendas::CreditoCliente credito;
    if (numero && !nome.isEmpty())
        credito = vendas::lerCredito(Dados->Conexao, cod);
    // What the customer owes is his open titles, not a stored balance.
    crrncedtSaldoDevedor->setValue(credito.debitos);
    crrncedtLimiteCredito->setValue(credito.limite);
}

void TfrmFecharVenda::mostrarSegundaLinha(bool visivel)
{
    // isHidden() is the control's own state and is right even before the form is on screen, when
    // isVisible() would be false for every control. Hidden and to be shown, or shown and to be
    // hidden, both compare equal and count as a change.
    const bool mudou = cmbbxPagamento2->isHidden() == visivel;
    rxlblParcelado->setVisible(visivel);
    cmbbxPagamento2->setVisible(visivel);
    crrncedtValor2->setVisible(visivel);
    // The size is fixed: it follows the line, or the other rows are squeezed
    // to make room for it.
    if (mudou)
        ajustarTamanho();
}

// Fixes the window at the size its current rows need. Must run after rows are shown or hidden, as
// the user cannot resize the form.
void TfrmFecharVenda::ajustarTamanho()
{
    // The inner layouts learn of a shown or hidden row only at their next
    // layout request, and until then hold their widgets' minimum sizes:
    // brought up to date now, the innermost first.
    const QList<QLayout *> internos = findChildren<QLayout *>();
    // All layouts are invalidated before the first is activated: activate() does nothing on a
    // layout that still counts as up to date. findChildren lists a parent ahead of what lies below
    // it, so walking the list backwards reaches the innermost first.
    for (QLayout *interno : internos)
        interno->invalidate();
    for (auto it = internos.crbegin(); it != internos.crend(); ++it)
        (*it)->activate();
    layout()->activate();
    // At least 760 wide, with the height left to the hint: a hint of 700 x 540 becomes 760 x 540,
    // and one of 820 x 540 stays as it is.
    setFixedSize(sizeHint().expandedTo(QSize(760, 0)));
}

// Takes the editable amounts into m_regras, through lido so that undisplayed decimals survive. The
// sale's value and the total are not read back: their edits are read-only and m_regras holds the
// exact figures.
void TfrmFecharVenda::lerValores()
{
    m_regras.Desconto = lido(crrncedtDesconto, m_regras.Desconto);
    m_regras.Frete = lido(crrncedtFrete, m_regras.Frete);
    m_regras.Valor1 = lido(crrncedtValor1, m_regras.Valor1);
    // While the second line is hidden its edit may still hold an earlier amount, so zero is taken
    // instead.
    m_regras.Valor2 = m_regras.SegundaLinha ? lido(crrncedtValor2, m_regras.Valor2) : Money();
    m_regras.ValorPago = lido(crrncedtValorPago, m_regras.ValorPago);
}

// The reverse of lerValores: call it after the rules have run, or it overwrites typed amounts not
// yet read. The received amount is not written, so what the user typed there stays.
void TfrmFecharVenda::mostrarValores()
{
    crrncedtValorVenda->setValue(m_regras.ValorVenda);
    crrncedtDesconto->setValue(m_regras.Desconto);
    crrncedtFrete->setValue(m_regras.Frete);
    crrncedtValor1->setValue(m_regras.Valor1);
    crrncedtValor2->setValue(m_regras.Valor2);
    crrncedtValorCalculado->setValue(m_regras.Total);
    crrncedtTroco->setValue(m_regras.Troco());
    mostrarSegundaLinha(m_regras.SegundaLinha);
}

void TfrmFecharVenda::CalcularTotal()
{
    lerValores();
    m_regras.CalcularTotal();
    mostrarValores();
}

void TfrmFecharVenda::Mensagem(const QString &texto)
{
    rxlblMensagem->setText(texto);
}

// Asks for a password and returns the id of the user who gave it; callers treat an empty result as
// refused. An administrator is required for a discount or for exceeding the credit limit, not for
// saving a stored sale again.
QString TfrmFecharVenda::senha(const char *sufixo, bool somenteAdministrador)
{
    QString liberado;
    qel::runModal<TfrmAcessoSenha>(
        this,
        [&](TfrmAcessoSenha &dialogo) {
            // The closing's own suffixes have one blank after the arrow.
            dialogo.setWindowTitle(QString::fromUtf8(acesso::kCaptionAcessoSenha) + QString::fromUtf8(sufixo));
            dialogo.SomenteAdministrador = somenteAdministrador;
        },
        [&](TfrmAcessoSenha &dialogo, int) { liberado = dialogo.IdUsuarioLiberado; });
    return liberado;
}

// ---- leaving fields -----------------------------------------------------------------

void TfrmFecharVenda::campoDeixado(QWidget *antigo)
{
    // Only the amounts are handled here. The customer field does its own lookup and reports
    // through encontrado, and leaving the other fields has no effect on the figures.
    if (antigo == crrncedtDesconto)
        crrncedtDescontoExit();
    else if (antigo == crrncedtFrete)
        crrncedtFreteExit();
    else if (antigo == crrncedtValor1)
        crrncedtValor1Exit();
    else if (antigo == crrncedtValor2)
        crrncedtValor2Exit();
    else if (antigo == crrncedtValorPago)
        crrncedtValorPagoExit();
}

// The rules decide whether the discount needs a password and call the lambda if so; the dialog
// therefore opens in the middle of SairDesconto, before any result is shown.
void TfrmFecharVenda::crrncedtDescontoExit()
{
    lerValores();
    switch (m_regras.SairDesconto([this] { return !senha(vendas::kSufixoDesconto, true).isEmpty(); })) {
    case vendas::SaidaDesconto::Aceito:
        break;
    case vendas::SaidaDesconto::NaoAutorizado:
        Mensagem(QString::fromUtf8(vendas::kMsgDescontoNaoAutorizado));
        // The rules' discount is shown in place of the one refused, then the focus returns for
        // another try.
        mostrarValores();
        crrncedtDesconto->setFocus();
        return;
    // Here the edit is not refreshed, so the wrong amount remains visible to be corrected under
    // the message.
    case vendas::SaidaDesconto::Incorreto:
        Mensagem(QString::fromUtf8(vendas::kMsgDescontoIncorreto));
        crrncedtDesconto->setFocus();
        return;
    }
    mostrarValores();
}

void TfrmFecharVenda::crrncedtFreteExit()
{
    lerValores();
    m_regras.SairFrete();
    mostrarValores();
}

// The rules' outcome is kept while the values are shown, and the focus moves last: the second line
// may become visible in mostrarValores, and its list cannot take the focus while hidden.
void TfrmFecharVenda::crrncedtValor1Exit()
{
    lerValores();
    const vendas::SaidaValor1 saida = m_regras.SairValor1();
    mostrarValores();
    switch (saida) {
    case vendas::SaidaValor1::SegundaLinha:
        cmbbxPagamento2->setFocus();
        break;
    case vendas::SaidaValor1::Total:
        crrncedtValorPago->setFocus();
        break;
    case vendas::SaidaValor1::Corrigido:
        crrncedtValor1->setFocus();
        break;
    }
}

void TfrmFecharVenda::crrncedtValor2Exit()
{
    lerValores();
    // False means the rules did not accept the amount as it stood: the resulting values are shown
    // and the field gets the focus back. When accepted there is nothing to redraw.
    if (!m_regras.SairValor2()) {
        mostrarValores();
        crrncedtValor2->setFocus();
    }
}

// Runs on each change of the edit, so it takes just the two amounts it needs and refreshes the
// change due. The exit rules and the total are left alone, as half-typed figures must not
// rearrange the payment lines.
void TfrmFecharVenda::crrncedtValorPagoChange()
{
    m_regras.ValorPago = lido(crrncedtValorPago, m_regras.ValorPago);
    m_regras.Valor1 = lido(crrncedtValor1, m_regras.Valor1);
    crrncedtTroco->setValue(m_regras.Troco());
}

void TfrmFecharVenda::crrncedtValorPagoExit()
{
    btbtnFechaVenda->setFocus();
}

// Does for the focused field what leaving it would do, since the closing can start without the
// focus moving. False stops the closing because the lookup failed or the figures changed and the
// user should see them first. If leaving the freight takes the total from 100,00 to 110,00, the
// first attempt stops there; the next finds nothing changed and goes on.
bool TfrmFecharVenda::sairDoCampoAtual()
{
    QWidget *atual = focusWidget();
    if (atual == cmbedtCodigoCliente)
        return cliente->consultar();
    if (atual == crrncedtDesconto) {
        // The typed discount is noted before the exit runs, because a refusal can replace it. To
        // continue, it must have been kept and the rules must have no objection; an empty
        // ConferirDesconto means accepted.
        const Money digitado = crrncedtDesconto->value();
        crrncedtDescontoExit();
        return m_regras.Desconto == digitado && !m_regras.ConferirDesconto();
    }
    // The edits are read before the copy is made; otherwise the typing itself would look like a
    // change caused by the exit rules.
    lerValores();
    const vendas::FechamentoVendaRules digitado = m_regras;
    if (atual == crrncedtFrete)
        crrncedtFreteExit();
    else if (atual == crrncedtValor1)
        crrncedtValor1Exit();
    else if (atual == crrncedtValor2)
        crrncedtValor2Exit();
    return m_regras.Valor1 == digitado.Valor1 && m_regras.Valor2 == digitado.Valor2
        && m_regras.SegundaLinha == digitado.SegundaLinha && m_regras.Total == digitado.Total;
}

// ---- F4 ---------------------------------------------------------------------------

bool TfrmFecharVenda::segundaEmUso() const
{
    // A second line that is merely visible does not count: it needs an amount above zero and a
    // chosen form. ValidarLimite relies on this when it dereferences the selected key.
    return m_regras.SegundaLinha && m_regras.Valor2 > Money() && cmbbxPagamento2->currentIndex() >= 0;
}

// Runs the checks in a fixed order: values on screen first, then the customer and stored
// instalments, then password and credit, so nobody is asked for a password for a sale that would
// be refused anyway. Each failure returns with the form open and the entries kept.
void TfrmFecharVenda::btbtnFechaVendaClick()
{
    // The questions and dialogs of GravarVenda run their own event loop, so a second request can
    // arrive during a save; it is dropped here.
    if (m_gravando)
        return;
    Mensagem(QString());
    if (!sairDoCampoAtual())
        return;
    lerValores();
    if (!m_regras.ValoresNoLimite()) {
        qel::msg::warning(QString::fromUtf8(qel::kMsgTooLarge), this);
        crrncedtFrete->setFocus();
        return;
    }
    // The free texts are tested one at a time and the first refusal stops with the focus on its
    // field. An empty answer from RecusaCaracteres means the text is accepted.
    for (const auto &[rotulo, campo] : {std::pair{"Observações", edtObservacao}, std::pair{"Marca", edtMarca},
                                        std::pair{"Modelo", edtModelo}, std::pair{"Placa", edtPlaca},
                                        std::pair{"Km", edtKm}}) {
        const QString recusa = RecusaCaracteres(QString::fromUtf8(rotulo), campo->text());
        if (!recusa.isEmpty()) {
            qel::msg::warning(recusa, this);
            campo->setFocus();
            return;
        }
    }
    // Amounts that leaving their fields would change are shown changed first.
    if (!m_regras.ConferirValores()) {
        mostrarValores();
        if (m_regras.SegundaLinha)
            crrncedtValor2->setFocus();
        else
            crrncedtValor1->setFocus();
        return;
    }
    if (const std::optional<QString> recusa = m_regras.ConferirDesconto()) {
        Mensagem(*recusa);
        crrncedtDesconto->setFocus();
        return;
    }
    if (cmbbxPagamento1->currentIndex() < 0 || cmbedtCodigoCliente->text().trimmed().isEmpty()) {
        Mensagem(QString::fromUtf8(vendas::kMsgInformePagamento));
        cmbbxPagamento1->setFocus();
        return;
    }
    // The code must name an active customer (a code that is no number names none).
    if (!cliente->consultar())
        return;
    const int codigoCliente = cmbedtCodigoCliente->text().trimmed().toInt();

    vendas::GravacaoVenda gravacao(*Dados, m_sessao);
    // A stored sale with at least one instalment already received is not saved again; the user is
    // told why and nothing is changed.
    if (!NovaVenda && gravacao.parcelasRecebidas() > 0) {
        const data::MovimentoFinanceiro movimento(data::MovimentoFinanceiro::Origem::Venda,
                                                  m_sessao.Cabecalho.NumeroVenda);
        qel::msg::information(movimento.textoQuitados(), this);
        return;
    }
    // A new sale is saved under the session's user, a stored one under whoever gave the password
    // just now.
    int usuario = m_sessao.IdUsuarioVenda;
    if (!NovaVenda) {
        const QString liberado = senha(vendas::kSufixoFinalizar, false);
        if (liberado.isEmpty())
            return;
        usuario = liberado.toInt();
    }
    // A quote becoming a sale is checked as a new sale is.
    const bool orcamento = m_sessao.Cabecalho.Status == QStringLiteral("ORÇAMENTO");
    // A stored sale that is no longer a quote skips the credit check. ValidarLimite has already
    // shown the amounts or asked for the password, so this message only reports the refusal.
    if ((NovaVenda || orcamento) && !ValidarLimite(codigoCliente)) {
        qel::msg::information(QString::fromUtf8(vendas::kMsgLimiteCliente), this);
        cmbbxPagamento1->setFocus();
        return;
    }
    GravarVenda(codigoCliente, usuario);
}

// True when the sale may go on: no chosen form is subject to the limit, the customer has no credit
// record, the limit is not exceeded, or an administrator released it. The second form is looked at
// only if the first is not subject and segundaEmUso holds.
bool TfrmFecharVenda::ValidarLimite(int codigoCliente)
{
    bool valida = false;
    if (const std::optional<int> forma1 = chaveSelecionada(cmbbxPagamento1))
        valida = vendas::validaLimite(Dados->Conexao, *forma1);
    if (!valida && segundaEmUso())
        valida = vendas::validaLimite(Dados->Conexao, *chaveSelecionada(cmbbxPagamento2));
    if (!valida)
        return true;
    const vendas::CreditoCliente credito = vendas::lerCredito(Dados->Conexao, codigoCliente);
    // The whole total is compared together with the customer's open debts, even when just one of
    // two forms made the check necessary.
    if (!credito.existe || !vendas::FechamentoVendaRules::ExcedeLimite(m_regras.Total, credito.debitos, credito.limite))
        return true;
    qel::msg::information(vendas::FechamentoVendaRules::AvisoLimite(m_regras.Total, credito.debitos), this);
    return !senha(vendas::kSufixoLiberar, true).isEmpty();
}

// Collects the answers, builds the Fechamento, stores it and then offers the printing. Returns
// false with the dialog still open when the save fails; true means the sale is stored and the
// dialog accepted.
bool TfrmFecharVenda::GravarVenda(int codigoCliente, int idUsuario)
{
    m_gravando = true;
    // Clears m_gravando on every way out, including an exception; left set, it would block all
    // further attempts to close the sale.
    struct Fim {
        bool &gravando;
        ~Fim() { gravando = false; }
    } fim{m_gravando};

    // Every question first: the save itself only writes.
    const bool finalizar = qel::msg::question(QString::fromUtf8(vendas::kPerguntaFinalizar), this);
    vendas::Fechamento fechamento;
    vendas::CabecalhoFechamento &c = fechamento.cabecalho;
    c.idUsuario = idUsuario;
    c.idUsuarioAltera = m_sessao.IdUsuarioAltera;
    c.codigoCliente = codigoCliente;
    c.observacao = edtObservacao->text();
    c.marca = edtMarca->text();
    c.modelo = edtModelo->text();
    c.placa = edtPlaca->text();
    c.km = edtKm->text();
    c.data = m_sessao.Cabecalho.Data;
    c.hora = m_sessao.Cabecalho.Hora;
    c.desconto = m_regras.Desconto;
    c.frete = m_regras.Frete;
    c.total = m_regras.Total;
    c.valor1 = m_regras.Valor1;
    // Taken once, so that the stored second form and the list of payments below agree on whether
    // it is used.
    const bool segunda = segundaEmUso();
    c.valor2 = m_regras.SegundaLinha ? m_regras.Valor2 : Money();
    c.codPagamento1 = chaveSelecionada(cmbbxPagamento1).value_or(0);
    c.codPagamento2 = segunda ? chaveSelecionada(cmbbxPagamento2).value_or(0) : 0;
    // Stays empty when no seller is selected, unlike the payment forms, which fall back to 0.
    c.idFuncionario = chaveSelecionada(cmbbxVendedor);
    // Answering no still stores the sale, but as "ABERTO", without a finishing date and with no
    // payments in the list.
    c.status = finalizar ? QStringLiteral("FINALIZADO") : QStringLiteral("ABERTO");
    if (finalizar)
        c.dataFinalizado = vendas::momentoFinalizado(m_sessao.Cabecalho.DataFinalizado, QDateTime::currentDateTime());

    bool comPlano = false;
    if (finalizar) {
        // One entry for each form used: 60,00 and 40,00 on two forms give two entries, while a
        // second line at 0,00 leaves just the first.
        QList<std::pair<int, Money>> usados{{c.codPagamento1, c.valor1}};
        if (segunda)
            usados.append({c.codPagamento2, c.valor2});
        for (const auto &[codigo, quanto] : usados) {
            vendas::PagamentoFechamento pagamento;
            pagamento.codPagamento = codigo;
            pagamento.valor = quanto;
            bool temPrazos = false;
            {
                // The lookup has its own transaction, ended before the question and the instalment
                // dialog, so none is held open while the user decides.
                fb::Transaction transacao(Dados->Conexao, leitura());
                temPrazos = data::MovimentoFinanceiro::temPrazos(transacao, codigo);
                transacao.commit();
            }
            // A form without terms goes to the cash destination. One with terms becomes
            // instalments only if the user agrees and the dialog returns a plan; if either is
            // missing, the payment keeps its default destination and the save still goes ahead.
            if (!temPrazos) {
                pagamento.destino = vendas::PagamentoFechamento::Destino::Caixa;
            } else if (qel::msg::question(QString::fromUtf8(vendas::kPerguntaParcelamento), this)) {
                qel::runModal<TfrmControleParcelamento>(
                    this,
                    [&](TfrmControleParcelamento &plano) {
                        // The dialog hands its plan back instead of ending the matter itself: it
                        // travels in the Fechamento and is stored with the sale.
                        plano.DevolverParcelas = true;
                        plano.NumeroProvisorio = NovaVenda;
                        plano.CarregarParcelamento(codigoCliente, edtNomeCliente->text(), quanto, c.data,
                                                   QString::number(m_sessao.Cabecalho.NumeroVenda),
                                                   QString::number(codigo), QStringLiteral("VENDA"));
                    },
                    [&](TfrmControleParcelamento &plano, int) {
                        if (plano.ParcelasDevolvidas) {
                            pagamento.destino = vendas::PagamentoFechamento::Destino::Parcelas;
                            pagamento.plano = *plano.ParcelasDevolvidas;
                        }
                    });
                // One payment with a plan is enough for the booklet to be offered after the save.
                comPlano = comPlano || pagamento.destino == vendas::PagamentoFechamento::Destino::Parcelas;
            }
            fechamento.pagamentos.push_back(pagamento);
        }
    }

    vendas::GravacaoVenda gravacao(*Dados, m_sessao);
    if (gravacao.gravarFechamento(fechamento) != data::Gravacao::Gravado)
        return false; // the data module said why; everything stays as typed

    // Printing only after the commit: a printer problem no longer touches the sale.
    const QString numero = QString::number(m_sessao.Cabecalho.NumeroVenda);
    if (qel::msg::question(QString::fromUtf8(vendas::kPerguntaImprimirVenda), this, qel::msg::Answer::Yes)) {
        ImprimirVenda(numero);
        vendas::servicos().emitirComprovante(this, numero);
    }
    if (!Configuracao::texto(Chave::ImpressoraImpFicha).isEmpty())
        vendas::servicos().imprimirFichas(this, numero);
    // The question comes last in the condition, so the user is asked only if a plan exists and the
    // setting is on.
    if (comPlano && Configuracao::flag(Chave::VendaImprimeCarne)
        && qel::msg::question(QString::fromUtf8(vendas::kPerguntaImprimirCarne), this))
        vendas::servicos().imprimirCarne(this, numero);

    // Reached only once the sale is stored: the session is put back to a new sale and marked as
    // not cancelled. PodeFechar is set before accept() so that closeEvent lets the form go.
    m_sessao.NovaVenda = true;
    m_sessao.FechamentoCancelado = false;
    PodeFechar = true;
    accept();
    return true;
}

void TfrmFecharVenda::ImprimirVenda(const QString &numero)
{
    vendas::servicos().imprimirRecibo(this, numero);
}

void TfrmFecharVenda::btbtnCancelarClick()
{
    // Tells the session's owner that the closing was abandoned; nothing is stored on this path.
    m_sessao.FechamentoCancelado = true;
    PodeFechar = true;
    reject();
}

// Closing the window by other means, such as Alt+F4, is not a cancel: the event is ignored and
// treated as "Fechar Venda". Only the two buttons' own paths set PodeFechar.
void TfrmFecharVenda::closeEvent(QCloseEvent *event)
{
    if (PodeFechar) {
        qel::QelForm::closeEvent(event);
        return;
    }
    event->ignore();
    // Queued rather than called, so the handler's modal dialogs open after this close event has
    // finished.
    QTimer::singleShot(0, this, &TfrmFecharVenda::btbtnFechaVendaClick);
}

void TfrmFecharVenda::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // focus then stays where the user left it.
    if (!event->spontaneous())
        crrncedtDesconto->setFocus();
}

void TfrmFecharVenda::keyPressEvent(QKeyEvent *event)
{
    // Plain Escape, with the keypad flag disregarded, takes the same path as the button, so
    // FechamentoCancelado is set before the dialog is rejected. Combined with Shift, Ctrl or Alt
    // it goes to the base form.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        btbtnCancelarClick();
        return;
    }
    qel::QelForm::keyPressEvent(event);
}
