/*
 * Moves a document form between idle, new and loaded by switching its areas and buttons, and sends
 * clicks and grid signals to virtual methods that the concrete form can define. The state methods
 * use the button pointers untested, so criarBotoes has to run before any of them, and definirAreas
 * before them too if the areas are to follow the state. Deleting an item and recomputing totals go
 * to the attached InclusaoItens when it shows the totals.
 */
#include "kit/documento/FormularioDocumento.h"

#include "kit/documento/ConsultasEstoque.h"
#include "kit/documento/GradeItens.h"
#include "kit/documento/InclusaoItens.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"

#include <QHBoxLayout>

namespace documento {

FormularioDocumento::FormularioDocumento(const char *nome, const QString &titulo, QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
    // With CustomizeWindowHint only the hints named here apply, so the title bar gets no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setEscapeAction(EscapeAction::FocusPrevious);
}

QHBoxLayout *FormularioDocumento::criarBotoes()
{
    // Made after the form's own controls, so they come last in the tab order.
    auto botao = [this](const char *objeto, const QString &texto, const char *icone) {
        QPushButton *b = nomeado(new qel::GlyphButton(texto, QLatin1String(icone), this), objeto);
        b->setAutoDefault(false);
        return b;
    };
    btbtnNovo = botao("btbtnNovo", QStringLiteral("Novo"), "document-new");
    btbtnSalvar = botao("btbtnSalvar", QStringLiteral("Salvar"), "document-save");
    btbtnLocalizar = botao("btbtnLocalizar", QStringLiteral("Localizar"), "edit-find");
    btbtnExcluir = botao("btbtnExcluir", QStringLiteral("Excluir"), "edit-delete");
    btbtnCancelar = botao("btbtnCancelar", QStringLiteral("Cancelar"), "dialog-cancel");
    btbtnFechar = botao("btbtnFechar", QStringLiteral("&Fechar"), "window-close");
    auto *linha = new QHBoxLayout;
    // This order is the one on screen, while the order of creation above gives the tab order; a
    // new button needs its place in both.
    for (QPushButton *b : {btbtnNovo, btbtnSalvar, btbtnLocalizar, btbtnExcluir, btbtnCancelar})
        linha->addWidget(b);
    linha->addStretch(1);
    linha->addWidget(btbtnFechar);

    connect(btbtnNovo, &QPushButton::clicked, this, qel::guarded([this] { Novo(); }));
    connect(btbtnSalvar, &QPushButton::clicked, this, qel::guarded([this] { Salvar(); }));
    connect(btbtnLocalizar, &QPushButton::clicked, this, qel::guarded([this] { Localizar(); }));
    connect(btbtnExcluir, &QPushButton::clicked, this, qel::guarded([this] { Excluir(); }));
    connect(btbtnCancelar, &QPushButton::clicked, this, qel::guarded([this] { Cancelar(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, [this] {
        // canClose answers with this flag, so it has to be true before accept asks the form to
        // close.
        m_podeFechar = true;
        accept();
    });
    return linha;
}

void FormularioDocumento::ExcluirItem(int linha)
{
    // Without an item entry, or with one that does not show the totals, nothing happens; a form in
    // that case has to override this method.
    if (m_inclusao && m_inclusao->mostraTotais())
        m_inclusao->excluirItem(linha);
}

void FormularioDocumento::RecalcularTotais()
{
    if (m_inclusao && m_inclusao->mostraTotais())
        m_inclusao->recalcularTotais();
}

void FormularioDocumento::ligarGrade(GradeItens *grade, ModeloItens *modelo)
{
    // The lambdas call the virtual methods, so a form's own override answers the grid. The row and
    // column of a refused value are not used, as the message is the same for any cell.
    connect(grade, &GradeItens::excluirLinha, this, qel::guarded([this](int linha) { ExcluirItem(linha); }));
    connect(grade, &GradeItens::saiu, this, qel::guarded([this] { RecalcularTotais(); }));
    connect(modelo, &ModeloItens::valorRecusado, this,
            [this] { qel::msg::warning(QString::fromUtf8(kMsgInformeDados), this); });
}

void FormularioDocumento::habilitarAreas(bool habilitar)
{
    for (QWidget *area : std::as_const(m_areas))
        area->setEnabled(habilitar);
}

// None of the three state methods touches btbtnCancelar, so it stays as it was created.
void FormularioDocumento::entrarOcioso()
{
    m_estado = Estado::Ocioso;
    habilitarAreas(false);
    btbtnSalvar->setEnabled(false);
    btbtnExcluir->setEnabled(false);
    btbtnLocalizar->setEnabled(true);
    btbtnNovo->setEnabled(true);
    btbtnFechar->setEnabled(true);
}

void FormularioDocumento::entrarNovo()
{
    m_estado = Estado::Novo;
    habilitarAreas(true);
    btbtnNovo->setEnabled(false);
    btbtnLocalizar->setEnabled(false);
    btbtnExcluir->setEnabled(false);
    btbtnFechar->setEnabled(false);
    btbtnSalvar->setEnabled(true);
}

// Differs from entrarNovo only in the state and in turning "Excluir" on.
void FormularioDocumento::entrarCarregado()
{
    m_estado = Estado::Carregado;
    habilitarAreas(true);
    btbtnNovo->setEnabled(false);
    btbtnLocalizar->setEnabled(false);
    btbtnFechar->setEnabled(false);
    btbtnSalvar->setEnabled(true);
    btbtnExcluir->setEnabled(true);
}

void FormularioDocumento::excluirDocumento(const QString &pergunta, const std::function<data::Gravacao()> &excluir)
{
    // The state is tested first, so the question is not even asked unless a document is loaded.
    if (m_estado != Estado::Carregado || !qel::msg::question(pergunta, this))
        return;
    // Clearing the screen is left to the form's own Cancelar; any result but Gravado leaves state
    // and fields as they are.
    if (excluir() == data::Gravacao::Gravado)
        Cancelar();
}

} // namespace documento
