#include "master/untCadastroFormaPagamento.h"

#include "data/untDados.h"
#include "master/FormaPagamentoRules.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/TableModel.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>

TfrmCadastroFormaPagamento::TfrmCadastroFormaPagamento(QWidget *parent)
    : CadastroBase({search::Entidade::FormaPagamento, QStringLiteral("Cadastro de Forma de Pagamento")}, parent)
    , clntdtstParcela(new ds::ClientDataSet(Dados->Conexao, this))
    , dtsrcParcela(new ds::TableModel(clntdtstParcela, this))
{
    setObjectName(QStringLiteral("frmCadastroFormaPagamento"));
    formapagamento::ligarTratadores(*Dados, *clntdtstParcela);

    edtNome = maiusculas(QStringLiteral("edtNome"), QStringLiteral("DESCRICAO"), QStringLiteral("&Descrição"), 2);
    novaLinha();
    chckbxValidarLimite = marca(QStringLiteral("chckbxValidarLimite"), QStringLiteral("VALIDAR_LIMITE"),
                                QStringLiteral("Deseja verificar limite do cliente ?"));
    chckbxLancaConta = marca(QStringLiteral("chckbxLancaConta"), QStringLiteral("LANCA_CONTA"),
                             QStringLiteral("Lançar no Conta a Receber ?"));
    novaLinha();
    chckbxValeTroca = marca(QStringLiteral("chckbxValeTroca"), QStringLiteral("VALE_TROCA"), QStringLiteral("Vale Troca ?"));
    chckbxDefeito = marca(QStringLiteral("chckbxDefeito"), QStringLiteral("DEFEITO"), QStringLiteral("Defeito ?"));
    novaLinha();
    chckbxAtivo = marca(QStringLiteral("chckbxAtivo"), QStringLiteral("ATIVO"), QStringLiteral("Ativo ?"));
    chckbxAtivo->setChecked(true);
    novaLinha();

    iniciarGrupo(QStringLiteral("Parcelas"), 2, QStringLiteral("grpbxParcelas"));
    crrncedtPrazo = layoutAtual().currency(QStringLiteral("crrncedtPrazo"), QStringLiteral(",0"));
    colocar(crrncedtPrazo, QStringLiteral("&Prazo p/ Pagamento"));
    crrncedtJuros = layoutAtual().currency(QStringLiteral("crrncedtJuros"), QStringLiteral("% ,0.00"));
    colocar(crrncedtJuros, QStringLiteral("&Juros"));
    btbtnAdicionar = new qel::GlyphButton(QStringLiteral("Adicionar"), QStringLiteral("list-add"), layoutAtual().container());
    btbtnAdicionar->setObjectName(QStringLiteral("btbtnAdicionar"));
    btbtnAdicionar->setAutoDefault(false);
    layoutAtual().addControl(btbtnAdicionar);
    lblExcluirParcela = nota(QStringLiteral("lblExcluirParcela"), QStringLiteral("Pressione Delete para excluir."));
    novaLinha();
    dbgrdDados = new qel::DataGrid(layoutAtual().container());
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    dbgrdDados->setModel(dtsrcParcela);
    dtsrcParcela->follow(dbgrdDados->selectionModel());
    dbgrdDados->setColumns({{QStringLiteral("DIAS"), QStringLiteral("Dias"), 120},
                            {QStringLiteral("JUROS"), QStringLiteral("Juros (%)"), 120}});
    dbgrdDados->setMinimumHeight(150);
    dbgrdDados->installEventFilter(this);
    layoutAtual().addTall(dbgrdDados, 4);
    terminarGrupo();

    connect(btbtnAdicionar, &QPushButton::clicked, this, qel::guarded([this] { btbtnAdicionarClick(); }));
}

TfrmCadastroFormaPagamento::~TfrmCadastroFormaPagamento()
{
    dbgrdDados->removeEventFilter(this);
}

void TfrmCadastroFormaPagamento::abrirParcelas(const QString &sql, const QVariant &codigo)
{
    clntdtstParcela->close();
    clntdtstParcela->setSql(sql);
    if (codigo.isValid())
        clntdtstParcela->setParam(QStringLiteral("COD_PAGAMENTO"), codigo);
    clntdtstParcela->open();
    clntdtstParcela->fieldByName(QStringLiteral("DIAS")).setDisplayFormat(QStringLiteral(",0"));
    clntdtstParcela->fieldByName(QStringLiteral("JUROS")).setDisplayFormat(QStringLiteral(",0.00"));
}

void TfrmCadastroFormaPagamento::aoAbrir()
{
    // A new form starts with no terms; a stored one gets its own once its
    // row is found.
    abrirParcelas(formapagamento::sqlParcelasVazias(), {});
}

void TfrmCadastroFormaPagamento::aoCarregar()
{
    m_codigo = cadeia().fieldByName(QStringLiteral("COD_PAGAMENTO")).value();
    abrirParcelas(formapagamento::sqlParcelas(), m_codigo);
}

void TfrmCadastroFormaPagamento::btbtnAdicionarClick()
{
    const QString aviso = formapagamento::conferirPrazo(crrncedtPrazo->hasValidText(), crrncedtPrazo->value(),
                                                        crrncedtJuros->hasValidText());
    if (!aviso.isEmpty()) {
        qel::msg::plain(aviso, this);
        if (crrncedtPrazo->hasValidText() && !crrncedtJuros->hasValidText())
            crrncedtJuros->setFocus();
        else
            crrncedtPrazo->setFocus();
        return;
    }
    if (!clntdtstParcela->isActive())
        return;
    clntdtstParcela->append();
    clntdtstParcela->fieldByName(QStringLiteral("DIAS")).setValue(formapagamento::diasDe(crrncedtPrazo->value()));
    clntdtstParcela->fieldByName(QStringLiteral("JUROS")).setValue(crrncedtJuros->value());
    clntdtstParcela->post();
    crrncedtPrazo->setValue(qel::Money());
    crrncedtJuros->setValue(qel::Money());
    crrncedtPrazo->setFocus();
}

void TfrmCadastroFormaPagamento::excluirParcela()
{
    if (clntdtstParcela->isActive() && !clntdtstParcela->isEmpty())
        clntdtstParcela->remove();
}

bool TfrmCadastroFormaPagamento::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgrdDados && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        excluirParcela();
        return true;
    }
    return CadastroBase::eventFilter(watched, event);
}

bool TfrmCadastroFormaPagamento::conferir()
{
    if (formapagamento::faltamParcelas(chckbxLancaConta->isChecked(),
                                       clntdtstParcela->isActive() ? clntdtstParcela->recordCount() : 0)) {
        qel::msg::plain(QString::fromUtf8(formapagamento::kMsgSemParcelas), this);
        return false;
    }
    if (edtNome->text().trimmed().isEmpty()) {
        edtNome->setFocus();
        return false;
    }
    return true;
}

data::Gravacao TfrmCadastroFormaPagamento::gravarLinha(ds::ClientDataSet &dataSet)
{
    return GravaParcelas(dataSet);
}

data::Gravacao TfrmCadastroFormaPagamento::GravaParcelas(ds::ClientDataSet &forma)
{
    const data::Gravacao resultado = formapagamento::gravar(*Dados, forma, *clntdtstParcela);
    if (resultado == data::Gravacao::Gravado)
        mskedtCodigo->setText(forma.fieldByName(QStringLiteral("COD_PAGAMENTO")).asString());
    return resultado;
}

void TfrmCadastroFormaPagamento::excluirDependentes(fb::Transaction &transacao)
{
    formapagamento::excluirParcelas(transacao, m_codigo);
}
