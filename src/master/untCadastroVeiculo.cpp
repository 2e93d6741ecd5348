#include "master/untCadastroVeiculo.h"

#include "data/untDados.h"
#include "kit/cadastro/ReferenciasCadastro.h"
#include "kit/search/Entidades.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/TableModel.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

inline constexpr char kMsgModelo[] = "Informe o modelo do veiculo corretamente.";
inline constexpr char kMsgSemCliente[] = "É necessário informar o cliente para cadastrar o veículo! Tecle <ENTER>.";
inline constexpr char kPerguntaExcluir[] = "Confirma a exclusão do veiculo?";
inline constexpr char kTituloExcluir[] = "QelOficina";

} // namespace

TfrmCadastroVeiculo::TfrmCadastroVeiculo(QWidget *parent)
    : qel::QelForm(parent)
    , m_lista(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
    setObjectName(QStringLiteral("frmCadastroVeiculo"));
    setWindowTitle(QStringLiteral("Cadastro de Veiculos"));
    Dados->ligarTratadores(*m_lista);

    auto *quadro = new QWidget(this);
    qel::FormBuilder campos(quadro);
    edtDescricao = campos.upperCase(QStringLiteral("edtDescricao"), 40);
    campos.add(QStringLiteral("Descrição"), edtDescricao, 2);
    edtModelo = campos.upperCase(QStringLiteral("edtModelo"), 40);
    campos.add(QStringLiteral("Modelo"), edtModelo, 2);
    edtMarca = campos.upperCase(QStringLiteral("edtMarca"), 30);
    campos.add(QStringLiteral("Marca"), edtMarca, 2);
    campos.newRow();
    edtPlaca = campos.upperCase(QStringLiteral("edtPlaca"), 7);
    campos.add(QStringLiteral("Placa"), edtPlaca);
    edtAnoFab = campos.upperCase(QStringLiteral("edtAnoFab"), 4);
    campos.add(QStringLiteral("Ano Fab."), edtAnoFab);
    edtAnoMod = campos.upperCase(QStringLiteral("edtAnoMod"), 4);
    campos.add(QStringLiteral("Ano Mod."), edtAnoMod);
    edtCor = campos.upperCase(QStringLiteral("edtCor"), 10);
    campos.add(QStringLiteral("Série"), edtCor);
    edtRenavan = campos.upperCase(QStringLiteral("edtRenavan"), 20);
    campos.add(QStringLiteral("Cod. Renavan"), edtRenavan);
    edtChassi = campos.upperCase(QStringLiteral("edtChassi"), 20);
    campos.add(QStringLiteral("Chassi"), edtChassi);
    campos.newRow();
    edtKm = campos.upperCase(QStringLiteral("edtKm"), 20);
    campos.add(QStringLiteral("Horas / Km"), edtKm, 2);

    DBGrid1 = new qel::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new ds::TableModel(m_lista.get(), this);
    DBGrid1->setModel(m_modelo);
    m_modelo->follow(DBGrid1->selectionModel());
    DBGrid1->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 160},
                         {QStringLiteral("MODELO"), QStringLiteral("Modelo"), 160},
                         {QStringLiteral("COR"), QStringLiteral("Série"), 80},
                         {QStringLiteral("KM"), QStringLiteral("Horas / Km"), 80},
                         {QStringLiteral("MARCA"), QStringLiteral("Marca"), 110},
                         {QStringLiteral("PLACA"), QStringLiteral("Placa"), 70},
                         {QStringLiteral("ANOFAB"), QStringLiteral("Ano Fab."), 60},
                         {QStringLiteral("ANOMOD"), QStringLiteral("Ano Mod."), 60},
                         {QStringLiteral("RENAVAN"), QStringLiteral("Renavan"), 110},
                         {QStringLiteral("CHASSI"), QStringLiteral("Chassi"), 150}});
    auto *dica = new QLabel(QStringLiteral("Duplo clique para alterar o veículo"), this);
    dica->setObjectName(QStringLiteral("lblDica"));

    auto *botoes = new qel::ButtonBar(this);
    btbtnGravar = botoes->add(QStringLiteral("btbtnGravar"), QStringLiteral("Gravar"), QStringLiteral("document-save"));
    btbtnCancelar = botoes->add(QStringLiteral("btbtnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("dialog-cancel"));
    btbtnExcluir = botoes->add(QStringLiteral("btbtnExcluir"), QStringLiteral("Excluir"), QStringLiteral("edit-delete"));
    btbtnFechar = botoes->add(QStringLiteral("btbtnFechar"), QStringLiteral("Fechar"), QStringLiteral("window-close"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(quadro);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(dica);
    layout->addLayout(botoes);
    resize(900, 520);

    connect(btbtnGravar, &QPushButton::clicked, this, qel::guarded([this] { btbtnGravarClick(); }));
    connect(btbtnCancelar, &QPushButton::clicked, this, qel::guarded([this] { btbtnCancelarClick(); }));
    connect(btbtnExcluir, &QPushButton::clicked, this, qel::guarded([this] { btbtnExcluirClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this] { DBGrid1DblClick(); }));
}

TfrmCadastroVeiculo::~TfrmCadastroVeiculo()
{
    DBGrid1->setModel(nullptr);
}

QList<TfrmCadastroVeiculo::Coluna> TfrmCadastroVeiculo::colunas() const
{
    return {{"MODELO", edtModelo},   {"DESCRICAO", edtDescricao}, {"MARCA", edtMarca}, {"PLACA", edtPlaca},
            {"ANOFAB", edtAnoFab},   {"ANOMOD", edtAnoMod},       {"COR", edtCor},     {"RENAVAN", edtRenavan},
            {"CHASSI", edtChassi},   {"KM", edtKm}};
}

QVariant TfrmCadastroVeiculo::cliente() const
{
    // A code that is no whole number (or too long for the column) names no customer.
    return search::valorInteiro(CodigoCliente);
}

void TfrmCadastroVeiculo::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    CarregaVeiculos();
    m_novo = true;
    edtDescricao->setFocus();
}

void TfrmCadastroVeiculo::CarregaVeiculos()
{
    m_lista->close();
    m_lista->setSql(QStringLiteral("select * from VEICULO where CLIENTE = :CLIENTE order by MODELO"));
    m_lista->setParam(QStringLiteral("CLIENTE"), cliente());
    m_lista->open();
    DBGrid1->setCurrentRow(m_lista->isEmpty() ? -1 : 0);
}

void TfrmCadastroVeiculo::btbtnGravarClick()
{
    if (edtModelo->text().trimmed().isEmpty()) {
        qel::msg::plain(QString::fromUtf8(kMsgModelo), this);
        edtModelo->setFocus();
        return;
    }
    ds::ClientDataSet *destino = m_lista.get();
    if (m_novo) {
        const QVariant dono = cliente();
        if (!dono.isValid()) {
            qel::msg::information(QString::fromUtf8(kMsgSemCliente), this);
            return;
        }
        destino = Dados->ClienteAuxiliar;
        destino->close();
        destino->setSql(QStringLiteral("Select * from VEICULO where CHAVE is null"));
        destino->open();
        destino->append();
        destino->fieldByName(QStringLiteral("CLIENTE")).setValue(dono);
    } else if (!m_lista->locate(QStringLiteral("CHAVE"), m_chave)) {
        // The vehicle opened is no longer listed (deleted here meanwhile).
        qel::msg::error(QString::fromUtf8(data::kMsgAlteradoPorOutro), this);
        btbtnCancelarClick();
        return;
    } else {
        // The row as it was read when listed: a change made elsewhere since
        // then is refused instead of overwritten.
        m_lista->edit();
    }
    for (const Coluna &c : colunas())
        destino->fieldByName(QLatin1String(c.campo)).setValue(c.edit->text());
    destino->post();
    switch (Dados->Gravar(*destino)) {
    case data::Gravacao::Gravado:
        btbtnCancelarClick();
        break;
    case data::Gravacao::Fechar:
        destino->cancelUpdates();
        reject();
        break;
    case data::Gravacao::Corrigir:
        // The edits keep what was typed; the list shows the rows as read.
        destino->cancelUpdates();
        break;
    }
}

void TfrmCadastroVeiculo::btbtnCancelarClick()
{
    for (const Coluna &c : colunas())
        c.edit->clear();
    m_novo = true;
    m_chave.clear();
    CarregaVeiculos();
    edtModelo->setFocus();
}

void TfrmCadastroVeiculo::DBGrid1DblClick()
{
    if (m_lista->isEmpty())
        return;
    for (const Coluna &c : colunas())
        c.edit->setText(m_lista->fieldByName(QLatin1String(c.campo)).asString());
    m_chave = m_lista->fieldByName(QStringLiteral("CHAVE")).value();
    m_novo = false;
    edtModelo->setFocus();
}

void TfrmCadastroVeiculo::btbtnExcluirClick()
{
    if (m_lista->isEmpty())
        return;
    if (!qel::msg::questionTitled(QString::fromUtf8(kTituloExcluir), QString::fromUtf8(kPerguntaExcluir), this))
        return;
    const QVariant chave = m_lista->fieldByName(QStringLiteral("CHAVE")).value();
    m_lista->remove();
    // A vehicle a service order names stays, as the record forms keep rows in use.
    const cadastro::ReferenciasCadastro referencias(QStringLiteral("VEICULO"));
    if (referencias.gravar(*Dados, *m_lista, {{QStringLiteral("CHAVE"), chave}}, data::Integridade::Exclusao)
        == data::Gravacao::Gravado)
        btbtnCancelarClick();
    else
        CarregaVeiculos();
}
