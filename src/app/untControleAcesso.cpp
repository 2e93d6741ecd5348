#include "app/untControleAcesso.h"

#include "data/untDados.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

// The editor's rows as the grid shows them; "Liberado" is a picture only.
class ModeloAcesso : public QAbstractTableModel {
public:
    ModeloAcesso(app::EditorAcesso &editor, QObject *parent)
        : QAbstractTableModel(parent)
        , m_editor(editor)
        , m_liberado(qel::themeIcon(QStringLiteral("emblem-success")))
        , m_bloqueado(qel::themeIcon(QStringLiteral("emblem-error")))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_editor.linhas().size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const app::LinhaAcesso &linha = m_editor.linhas().at(index.row());
        if (index.column() == 0)
            return role == Qt::DisplayRole ? QVariant(linha.DESCRICAO) : QVariant();
        if (role == Qt::DecorationRole)
            return linha.ACESSO == QLatin1String("N") ? m_bloqueado : m_liberado;
        if (role == Qt::UserRole)
            return linha.ACESSO;
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == 0 ? QStringLiteral("Nome do Modulo") : QStringLiteral("Liberado");
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void mudou()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
    }

private:
    app::EditorAcesso &m_editor;
    QIcon m_liberado;
    QIcon m_bloqueado;
};

TfrmControleAcesso::TfrmControleAcesso(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmControleAcesso"));
    setWindowTitle(QStringLiteral("Controle de Acesso"));

    auto *selecao = new QGroupBox(this);
    pnlSelecao = selecao;
    pnlSelecao->setObjectName(QStringLiteral("pnlSelecao"));
    cmbUsuario = new QComboBox(selecao);
    cmbUsuario->setObjectName(QStringLiteral("cmbUsuario"));
    cmbUsuario->setMinimumWidth(220);
    btnExibir = new qel::GlyphButton(QStringLiteral("Exibir acessos"), QStringLiteral("view-visible"), selecao);
    btnExibir->setObjectName(QStringLiteral("btnExibir"));
    auto *linhaSelecao = new QHBoxLayout(selecao);
    auto *rotulo = new QLabel(QStringLiteral("Selecione o usuário"), selecao);
    rotulo->setBuddy(cmbUsuario);
    linhaSelecao->addWidget(rotulo);
    linhaSelecao->addWidget(cmbUsuario, 1);
    linhaSelecao->addWidget(btnExibir);

    grdAcesso = new qel::DataGrid(this);
    grdAcesso->setObjectName(QStringLiteral("grdAcesso"));
    m_modelo = new ModeloAcesso(m_editor, this);
    grdAcesso->setModel(m_modelo);
    grdAcesso->setColumnWidth(0, 360);
    grdAcesso->horizontalHeader()->setStretchLastSection(true);
    grdAcesso->setIconSize(QSize(16, 16));
    grdAcesso->setContextMenuPolicy(Qt::ActionsContextMenu);
    mniMarcarTodos = new QAction(QStringLiteral("Marcar Todos"), grdAcesso);
    mniMarcarTodos->setObjectName(QStringLiteral("mniMarcarTodos"));
    mniDesmarcarTodos = new QAction(QStringLiteral("Desmarcar Todos"), grdAcesso);
    mniDesmarcarTodos->setObjectName(QStringLiteral("mniDesmarcarTodos"));
    grdAcesso->addAction(mniMarcarTodos);
    grdAcesso->addAction(mniDesmarcarTodos);

    btnGravar = new qel::GlyphButton(QStringLiteral("Gravar"), QStringLiteral("document-save"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new qel::GlyphButton(QStringLiteral("Cancelar"), QStringLiteral("dialog-cancel"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnFechar = new qel::GlyphButton(QStringLiteral("Fechar"), QStringLiteral("window-close"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlSelecao);
    layout->addWidget(grdAcesso, 1);
    layout->addLayout(botoes);
    resize(560, 520);

    connect(btnExibir, &QPushButton::clicked, this, qel::guarded([this] { exibirAcessos(); }));
    connect(btnGravar, &QPushButton::clicked, this, qel::guarded([this] { gravar(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qel::guarded([this] { cancelar(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdAcesso, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == kColunaLiberado)
            AlternarLinha(index.row());
    });
    connect(mniMarcarTodos, &QAction::triggered, this, [this] {
        m_editor.marcarTodos();
        m_modelo->mudou();
    });
    connect(mniDesmarcarTodos, &QAction::triggered, this, [this] {
        m_editor.desmarcarTodos();
        m_modelo->mudou();
    });

    // Names need not be unique: each entry carries its user's key.
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("Select * from USUARIO ORDER BY NOME"));
    auxiliar.open();
    const int id = auxiliar.fieldByName(QStringLiteral("ID_USUARIO")).index();
    const int nome = auxiliar.fieldByName(QStringLiteral("NOME")).index();
    for (int linha = 0; linha < auxiliar.recordCount(); ++linha)
        cmbUsuario->addItem(ds::valueText(auxiliar.valueAt(linha, nome)), auxiliar.valueAt(linha, id));
    auxiliar.close();

    btnGravar->setEnabled(false);
    btnCancelar->setEnabled(false);
    grdAcesso->setEnabled(false);
    cmbUsuario->setCurrentIndex(-1);
}

TfrmControleAcesso::~TfrmControleAcesso() = default;

void TfrmControleAcesso::exibirAcessos()
{
    if (cmbUsuario->count() == 0 || cmbUsuario->currentIndex() < 0) {
        qel::msg::information(QStringLiteral("Selecione o usuário desejado."), this);
        cmbUsuario->setFocus();
        return;
    }
    m_usuario = cmbUsuario->currentData().toLongLong();
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("Select * from USUARIO where ID_USUARIO = :ID_USUARIO"));
    auxiliar.setParam(QStringLiteral("ID_USUARIO"), *m_usuario);
    auxiliar.open();
    m_editor.exibir(auxiliar.isEmpty() ? QString() : auxiliar.fieldByName(QStringLiteral("ACESSO")).asString());
    auxiliar.close();
    m_modelo->mudou();

    btnGravar->setEnabled(true);
    btnCancelar->setEnabled(true);
    pnlSelecao->setEnabled(false);
    grdAcesso->setEnabled(true);
    grdAcesso->setCurrentRow(0);
    grdAcesso->setFocus();
}

void TfrmControleAcesso::AlternarLinha(int linha)
{
    if (!grdAcesso->isEnabled())
        return;
    m_editor.alternar(linha);
    m_modelo->mudou();
}

void TfrmControleAcesso::gravar()
{
    if (!m_usuario)
        return;
    ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("Select * from USUARIO where ID_USUARIO = :ID_USUARIO"));
    auxiliar.setParam(QStringLiteral("ID_USUARIO"), *m_usuario);
    auxiliar.open();
    if (!auxiliar.isEmpty()) {
        auxiliar.fieldByName(QStringLiteral("ACESSO")).setValue(m_editor.acessoParaGravar());
        if (!auxiliar.post()) {
            auxiliar.cancel();
            return;
        }
        const data::Gravacao gravacao = Dados->Gravar(auxiliar);
        if (gravacao != data::Gravacao::Gravado) {
            // The grid keeps the rights as the user left them; the row is
            // read and written again on the next try.
            auxiliar.cancelUpdates();
            if (gravacao == data::Gravacao::Fechar)
                reject();
            return;
        }
    }
    auxiliar.close();
    cancelar();
}

void TfrmControleAcesso::cancelar()
{
    btnGravar->setEnabled(false);
    btnCancelar->setEnabled(false);
    pnlSelecao->setEnabled(true);
    grdAcesso->setEnabled(false);
    cmbUsuario->setCurrentIndex(-1);
    m_usuario.reset();
    cmbUsuario->setFocus();
}

bool TfrmControleAcesso::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdAcesso && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
        if (tecla->key() == Qt::Key_Space && mods == Qt::NoModifier
            && grdAcesso->currentIndex().column() == kColunaLiberado) {
            AlternarLinha(grdAcesso->currentIndex().row());
            return true;
        }
        // Rows cannot be deleted.
        if (tecla->key() == Qt::Key_Delete && mods == Qt::ControlModifier)
            return true;
    }
    return qel::QelForm::eventFilter(watched, event);
}
