/*
 * Asks which printout to make and writes the kind to the form that opened the question. The caller
 * sets OrigemImpressao and Destino before showing the dialog; a click goes through responder,
 * which turns the button into a kind with TipoDoBotao, stores it in m_escolhido and Destino, then
 * closes. A right click on the quote or order button opens a menu that runs the installed layout
 * editor and afterwards answers as Cancelar.
 */
#include "kit/dialogs/untPergunta.h"

#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/QelApplication.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

QPointer<TfrmPergunta> frmPergunta;

namespace {

// A function-local static is built on first use, so an editor can be installed at any point of
// start-up, whatever the order in which global objects are built.
EditorLayoutImpressao &editorLayout()
{
    static EditorLayoutImpressao editor;
    return editor;
}

} // namespace

void DefinirEditorLayoutImpressao(EditorLayoutImpressao editor)
{
    editorLayout() = std::move(editor);
}

TfrmPergunta::TfrmPergunta(QWidget *parent)
    : qel::QelForm(parent)
{
    setWindowTitle(QStringLiteral("Como deseja imprimir"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setEscapeAction(EscapeAction::Close);

    auto *layout = new QVBoxLayout(this);
    lblNota = new QLabel(QStringLiteral("Botão direito para editar orçamento ou pedido"), this);
    lblNota->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblNota);

    btnCupom = new qel::GlyphButton(QStringLiteral("CUPOM"), QStringLiteral("document-print"), this);
    btnFormulario = new qel::GlyphButton(QStringLiteral("FORMULÁRIO"), QStringLiteral("x-office-document"), this);
    btnOrcamento = new qel::GlyphButton(QStringLiteral("ORÇAMENTO"), QStringLiteral("document-edit"), this);
    btnPedido = new qel::GlyphButton(QStringLiteral("PEDIDO"), QStringLiteral("view-list-text"), this);
    btnCancelar = new qel::GlyphButton(QStringLiteral("Cancelar"), QStringLiteral("dialog-cancel"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(btnCupom, 0, 0);
    grid->addWidget(btnFormulario, 0, 1);
    grid->addWidget(btnOrcamento, 1, 0);
    grid->addWidget(btnPedido, 1, 1);
    grid->addWidget(btnCancelar, 2, 0, 1, 2);
    for (QPushButton *button : {btnCupom, btnFormulario, btnOrcamento, btnPedido, btnCancelar})
        button->setMinimumWidth(170);
    layout->addLayout(grid);

    connect(btnCupom, &QPushButton::clicked, this, [this] { responder(Botao::Cupom); });
    connect(btnFormulario, &QPushButton::clicked, this, [this] { responder(Botao::Formulario); });
    connect(btnOrcamento, &QPushButton::clicked, this, [this] { responder(Botao::Orcamento); });
    connect(btnPedido, &QPushButton::clicked, this, [this] { responder(Botao::Pedido); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { responder(Botao::Cancelar); });
    // Esc gives the same answer as Cancelar.
    connect(this, &QDialog::rejected, this, [this] {
        // Also runs after the Cancelar button, as responder calls reject; clearing twice changes
        // nothing.
        m_escolhido.clear();
        if (Destino)
            Destino->TipoImpressao.clear();
    });

    // Gives a button its own one-entry menu. `modelo` is captured by value because the action
    // fires long after this call has returned.
    const auto popUp = [this](QPushButton *button, const QString &caption, const QString &modelo) {
        auto *menu = new QMenu(button);
        QAction *action = menu->addAction(caption);
        // Checked at each opening, so an editor installed or removed after the dialog was built
        // counts.
        connect(menu, &QMenu::aboutToShow, action, [action] { action->setEnabled(bool(editorLayout())); });
        connect(action, &QAction::triggered, this, qel::guarded([this, modelo] { editarLayout(modelo); }));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, menu,
                [button, menu](const QPoint &pos) { menu->exec(button->mapToGlobal(pos)); });
        return action;
    };
    actEditarOrcamento = popUp(btnOrcamento, QStringLiteral("Editar layout do Orçamento"), QStringLiteral("ORCAMENTO"));
    actEditarPedido = popUp(btnPedido, QStringLiteral("Editar layout do Pedido"), QStringLiteral("PEDIDO"));
}

// The exact text decides the origin: PEDIDO gives "1" for "VENDA" but "3" for "ORCAMENTO", an
// empty origin or any other text. Cancelar leaves the switch for the empty string, which means
// print nothing.
QString TfrmPergunta::TipoDoBotao(Botao botao, const QString &origem)
{
    const bool venda = origem == QLatin1String("VENDA");
    switch (botao) {
    case Botao::Cupom: return QStringLiteral("0");
    case Botao::Formulario: return QStringLiteral("1");
    case Botao::Orcamento: return venda ? QStringLiteral("1") : QStringLiteral("2");
    case Botao::Pedido: return venda ? QStringLiteral("1") : QStringLiteral("3");
    case Botao::Cancelar: break;
    }
    return QString();
}

void TfrmPergunta::responder(Botao botao)
{
    // Written before the dialog closes, so the kind is in place when exec returns to the caller.
    // Destino may be null; it is not owned here and must live until the answer is written.
    m_escolhido = TipoDoBotao(botao, OrigemImpressao);
    if (Destino)
        Destino->TipoImpressao = m_escolhido;
    if (botao == Botao::Cancelar)
        reject();
    else
        accept();
}

void TfrmPergunta::editarLayout(const QString &modelo)
{
    // Calling an empty std::function throws, so this returns first.
    if (!editorLayout())
        return;
    editorLayout()(this, modelo);
    // Editing a layout prints nothing: the answer is that of Cancelar.
    responder(Botao::Cancelar);
}
