/*
 * Lets the user pick a customer by name or by code and writes the choice into the sale's session.
 * The two fields fill each other as the focus leaves them: a code brings its name, and a name
 * brings its code if that field is still blank. The button checks the code once more and takes
 * both values from that result, so the session doesn't depend on the text left in the name field.
 * Until this succeeds, canClose() keeps the form open.
 */
#include "sales/balcao/untSelecionaCliente.h"

#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/balcao/SessaoVenda.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Turns typed text into capitals as it is entered. textEdited isn't emitted for setText, so the
// handler doesn't trigger itself. setText moves the cursor to the end, hence the saved position:
// typing "x" after the first letter of "ANA" gives "AXNA" with the cursor still behind the X.
void maiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString alto = texto.toUpper();
        if (alto == texto)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(alto);
        edit->setCursorPosition(cursor);
    });
}

} // namespace

TfrmSelecionaCliente::TfrmSelecionaCliente(vendas::SessaoVenda &sessao, QWidget *parent)
    : qel::QelForm(parent)
    , m_sessao(sessao)
    , m_regras(sessao.conexao())
{
    setObjectName(QStringLiteral("frmSelecionaCliente"));
    setWindowTitle(QStringLiteral("SELECIONE O CLIENTE DESEJADO"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    cmbbxCliente = new QComboBox(this);
    cmbbxCliente->setObjectName(QStringLiteral("cmbbxCliente"));
    cmbbxCliente->setEditable(true);
    // Names typed by the user must not join the list, which holds the active customers read on
    // showing.
    cmbbxCliente->setInsertPolicy(QComboBox::NoInsert);
    cmbbxCliente->lineEdit()->setMaxLength(80);
    cmbbxCliente->setMinimumWidth(420);
    maiusculas(cmbbxCliente->lineEdit());
    cmbedtCodigoCliente = new qel::SearchEdit(this);
    cmbedtCodigoCliente->setObjectName(QStringLiteral("cmbedtCodigoCliente"));
    cmbedtCodigoCliente->setMaxLength(18);
    maiusculas(cmbedtCodigoCliente);
    btbtnSelecionar = new qel::GlyphButton(QStringLiteral("Voltar"), QStringLiteral("go-previous"), this);
    btbtnSelecionar->setObjectName(QStringLiteral("btbtnSelecionar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome do Cliente"), cmbbxCliente);
    campos->addRow(QStringLiteral("Código/CNPJ/Telefone"), cmbedtCodigoCliente);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(btbtnSelecionar, 0, Qt::AlignRight);

    connect(cmbedtCodigoCliente, &qel::SearchEdit::searchClicked, this,
            qel::guarded([this] { cmbedtCodigoClienteButtonClick(); }));
    connect(btbtnSelecionar, &QPushButton::clicked, this, qel::guarded([this] { btbtnSelecionarClick(); }));
    // An editable combo box takes typing in its inner line edit, so the widget being left may be
    // either of the two.
    new qel::LeaveWatch(this, [this](QWidget *deixado) {
        if (deixado == cmbedtCodigoCliente)
            cmbedtCodigoClienteExit();
        else if (deixado == cmbbxCliente || deixado == cmbbxCliente->lineEdit())
            cmbbxClienteExit();
    });
}

void TfrmSelecionaCliente::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // A show event from the window system, such as a restore, must not reload the list and wipe a
    // choice in progress.
    if (event->spontaneous())
        return;
    cmbbxCliente->clear();
    cmbbxCliente->addItems(m_regras.nomesAtivos());
    // Filling an empty combo box selects its first entry, which would look like a chosen customer.
    // The single space replaces that name and counts as blank, since the handlers trim the text.
    cmbbxCliente->setEditText(QStringLiteral(" "));
    cmbbxCliente->setFocus();
}

void TfrmSelecionaCliente::cmbedtCodigoClienteButtonClick()
{
    QString codigo;
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        this,
        [](TfrmPesquisaRapidaPadrao &f) {
            f.ConfigurarPesquisa(QStringLiteral("Clientes"), QStringLiteral("CLIENTE"), QStringLiteral(" ORDER BY NOME_CLI "),
                                 QStringLiteral(" where STATUS_CLI = 'S' "),
                                 QStringLiteral("CODIGO_CLI,NOME_CLI,NOME_FAN, CIDADE_CLI,TELEFO_CLI,CELULAR_CLI"),
                                 QStringLiteral("CODIGO_CLI,NOME_CLI,NOME_FAN, CIDADE_CLI,TELEFO_CLI,CELULAR_CLI"),
                                 QStringLiteral("Código,Nome do Cliente,Nome Fantasia/Apelido, Cidade,Telefone,Celular"),
                                 6, 100, 350, 200, 150, 90, 90, 0, 0);
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) { codigo = f.RetornoCodigo; });
    // A search that hands back no code empties the field. The focus goes there so that leaving it
    // runs cmbedtCodigoClienteExit, which fills in the name.
    cmbedtCodigoCliente->setText(codigo);
    cmbedtCodigoCliente->setFocus();
}

void TfrmSelecionaCliente::cmbedtCodigoClienteExit()
{
    const bool mascara = m_regras.usarMascaraTelefone();
    // The name is dropped before the code is examined, so a blank or unknown code can't stay
    // beside the name of an earlier customer.
    cmbbxCliente->setEditText(QStringLiteral(" "));
    const QString texto = cmbedtCodigoCliente->text().trimmed();
    if (texto.isEmpty())
        return;
    const auto achado = m_regras.buscar(texto, mascara);
    if (!achado) {
        qel::msg::information(QString::fromUtf8(vendas::kMsgClienteNaoEncontrado), this);
        cmbedtCodigoCliente->setFocus();
        return;
    }
    // Found by its code the field keeps what was typed; otherwise it gets the code.
    if (achado->por != vendas::ClienteEncontrado::Por::Codigo)
        cmbedtCodigoCliente->setText(QString::number(achado->codigo));
    cmbbxCliente->setEditText(achado->nome);
}

void TfrmSelecionaCliente::cmbbxClienteExit()
{
    const QString nome = cmbbxCliente->currentText();
    // A filled code takes precedence and isn't overwritten from the name. To search by name again,
    // the code has to be cleared first.
    if (nome.trimmed().isEmpty() || !cmbedtCodigoCliente->text().trimmed().isEmpty())
        return;
    // A name without a match leaves the code blank, and the button then does nothing.
    if (const auto codigo = m_regras.codigoPorNome(nome))
        cmbedtCodigoCliente->setText(QString::number(*codigo));
}

void TfrmSelecionaCliente::btbtnSelecionarClick()
{
    if (cmbbxCliente->currentText().trimmed().isEmpty() || cmbedtCodigoCliente->text().trimmed().isEmpty())
        return;
    // Confirmed again from the field, because its text may have changed since the last lookup. If
    // that fails, the form stays open and the session is untouched.
    const auto achado = m_regras.confirmar(cmbedtCodigoCliente->text());
    if (!achado)
        return;
    m_sessao.CodigoCliente = QString::number(achado->codigo);
    m_sessao.Cabecalho.NomeCliente = achado->nome;
    // Must be set before accept(), as canClose() answers with this flag.
    m_confirmado = true;
    accept();
}
