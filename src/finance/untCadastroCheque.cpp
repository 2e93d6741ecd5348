/*
 * Edits one cheque through the record kit: the constructor ties each box to a column of the
 * cheque's row, and the base class carries the values between the two. Boxes tied with
 * SomenteExibe are left to aoGravar, which works out what to store for them. The CPF/CNPJ box
 * changes with the focus: bare while being typed in, masked once left. PrepararOperacao has to set
 * Inclusao before it opens the record, because CarregarCheque reads it.
 */
#include "finance/untCadastroCheque.h"

#include "finance/Cheques.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"

#include <QEvent>

namespace financeiro {

TfrmCadastroCheque::TfrmCadastroCheque(QWidget *parent)
    : cadastro::CadastroBase({search::Entidade::Cheque, QStringLiteral("Manutenção de Cheques"),
                              cadastro::CodigoCadastro::Nenhum},
                             parent)
{
    setObjectName(QStringLiteral("frmCadastroCheque"));
    using cadastro::Escrita;
    using cadastro::TipoCampo;
    // The widths are the columns'.
    dtedtDataEmissao = data(QStringLiteral("dtedtDataEmissao"), QStringLiteral("DATA_CHEQUE"), QStringLiteral("Data Emissão"));
    crrncedtValor = valor(QStringLiteral("crrncedtValor"), QStringLiteral("VALOR_CHEQUE"), QStringLiteral("Valor"));
    edtBanco = maiusculas(QStringLiteral("edtBanco"), QStringLiteral("BANCO_CHEQUE"), QStringLiteral("Banco"));
    edtBanco->setMaxLength(20);
    edtNumCheque = maiusculas(QStringLiteral("edtNumCheque"), QStringLiteral("NUM_CHEQUE"), QStringLiteral("N.° Cheque"));
    edtNumCheque->setMaxLength(10);
    novaLinha();
    edtNomeCliente = maiusculas(QStringLiteral("edtNomeCliente"), QStringLiteral("NOME_CLI_CHEQUE"),
                                QStringLiteral("Nome do Cliente"), 2);
    edtNomeCliente->setMaxLength(80);
    // Written bare by aoGravar.
    edtCpfCnpj = qel::FormBuilder::upperCase(layoutAtual().container(), QStringLiteral("edtCpfCnpj"), 18);
    vincular(edtCpfCnpj, QStringLiteral("CPF_CNPJ"), TipoCampo::Maiusculas, QStringLiteral("Cpf / Cnpj"),
             Escrita::SomenteExibe);
    // The filter takes the mask off on entry and the leave handler below puts it back, so the text
    // in this box depends on where the focus is. A masked CNPJ is the longest form: 14 digits and
    // four separators, 18 characters.
    edtCpfCnpj->installEventFilter(this);
    qel::onLeave(edtCpfCnpj, [this] { edtCpfCnpj->setText(Cheques::mascaraCpfCnpj(edtCpfCnpj->text())); });
    novaLinha();
    dtedtBomPara = data(QStringLiteral("dtedtBomPara"), QStringLiteral("BOM_PARA"), QStringLiteral("Bom para"),
                        Escrita::QuandoPreenchido);
    edtNumPedido = maiusculas(QStringLiteral("edtNumPedido"), QStringLiteral("NUM_PEDIDO"),
                              QStringLiteral("Nº Pedido pertencente"));
    edtNumPedido->setMaxLength(20);
    cmbbxTipo = combo(QStringLiteral("cmbbxTipo"), QStringLiteral("TIPO_CHEQUE"), QStringLiteral("Tipo"),
                      QStringList{QStringLiteral("PEDIDO"), QStringLiteral("VENDA LOJA"), QStringLiteral("CONSIGNACAO"),
                                  QStringLiteral("OUTROS")});
    // lineEdit() is null for a combo that cannot be typed in. The limit of 11 still fits the
    // longest choice, CONSIGNACAO.
    if (cmbbxTipo->lineEdit())
        cmbbxTipo->lineEdit()->setMaxLength(11);
    novaLinha();
    edtEndereco = maiusculas(QStringLiteral("edtEndereco"), QStringLiteral("ENDERECO_CLI_CHEQUE"),
                             QStringLiteral("Endereço"), 2);
    edtEndereco->setMaxLength(100);
    mskedtTelefone = mascara(QStringLiteral("mskedtTelefone"), QStringLiteral("TELEFONE_CLI_CHEQUE"),
                             QStringLiteral("Telefone"), QStringLiteral("\\(99\\)9999\\-9999"));
    // An empty telephone too is stored with its mask (aoGravar).
    novaLinha();
    edtEmitente = maiusculas(QStringLiteral("edtEmitente"), QStringLiteral("EMITENTE"), QStringLiteral("Emitente"), 2);
    edtEmitente->setMaxLength(80);
    novaLinha();
    iniciarGrupo(QStringLiteral("Repassar Cheque"), 4, QStringLiteral("grpbxRepassar"));
    dtedtDataRepasse = data(QStringLiteral("dtedtDataRepasse"), QStringLiteral("DATA_DESTINO_CHEQUE"),
                            QStringLiteral("Data do Repasse"), Escrita::SomenteExibe);
    // Written by aoGravar, only with a passing-on date.
    edtDestino = qel::FormBuilder::upperCase(layoutAtual().container(), QStringLiteral("edtDestino"), 40);
    vincular(edtDestino, QStringLiteral("DESTINO_CHEQUE"), TipoCampo::Maiusculas, QStringLiteral("Destino"),
             Escrita::SomenteExibe, 2);
    terminarGrupo();
}

bool TfrmCadastroCheque::PrepararOperacao(int chave)
{
    // Key 0 or a negative one opens an addition with an empty key; key 7 opens a change with the
    // key "7".
    Inclusao = chave < 1;
    return AbreCadastro(QString::fromLatin1(Inclusao ? search::kIncluir : search::kAlterar),
                        Inclusao ? QString() : QString::number(chave));
}

void TfrmCadastroCheque::aoAbrir()
{
    cmbbxTipo->setCurrentIndex(0);
}

void TfrmCadastroCheque::aoCarregar()
{
    CarregarCheque();
}

void TfrmCadastroCheque::CarregarCheque()
{
    // Only a new cheque gets the first type, PEDIDO; a changed one keeps the type loaded from its
    // row.
    if (Inclusao)
        cmbbxTipo->setCurrentIndex(0);
    dtedtDataEmissao->setFocus();
}

bool TfrmCadastroCheque::conferir()
{
    // The order matters: value() is read only once the text is known to be a valid amount. Zero
    // and negative amounts are refused, and so is a name made of blanks.
    if (!dtedtDataEmissao->date().isValid() || !crrncedtValor->hasValidText() || !(crrncedtValor->value() > qel::Money())
        || edtNomeCliente->text().trimmed().isEmpty()) {
        qel::msg::information(QStringLiteral("Informe os dados corretamente."), this);
        return false;
    }
    return true;
}

void TfrmCadastroCheque::aoGravar(ds::ClientDataSet &dataSet)
{
    // The box may still be masked or already bare, depending on the focus; stripping here stores
    // the same value either way.
    dataSet.fieldByName(QStringLiteral("CPF_CNPJ")).setValue(Cheques::semMascara(edtCpfCnpj->text()));
    dataSet.fieldByName(QStringLiteral("TELEFONE_CLI_CHEQUE")).setValue(mskedtTelefone->text());
    const QDate repasse = dtedtDataRepasse->date();
    // Written on every save, so taking the date out of a cheque already passed on also resets this
    // mark.
    dataSet.fieldByName(QStringLiteral("REPASSOU")).setValue(Cheques::repassou(repasse));
    // The kit only displays these two columns, so skipping them here is what keeps their stored
    // values.
    if (repasse.isValid()) {
        dataSet.fieldByName(QStringLiteral("DESTINO_CHEQUE")).setValue(edtDestino->text().trimmed());
        dataSet.fieldByName(QStringLiteral("DATA_DESTINO_CHEQUE")).setValue(repasse);
    }
}

// Acts on the focus event without consuming it: the event still goes to the base class, whose own
// handling goes on as usual.
bool TfrmCadastroCheque::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the box shows the bare characters again.
    if (watched == edtCpfCnpj && event->type() == QEvent::FocusIn)
        edtCpfCnpj->setText(Cheques::semMascara(edtCpfCnpj->text()));
    return cadastro::CadastroBase::eventFilter(watched, event);
}

} // namespace financeiro
