/*
 * Base of the record forms: it builds the fields, loads one row into them and writes it back. A
 * derived form declares its fields through the builder methods, which place each control and
 * record the bound ones in m_campos. AbreCadastro() then prepares the form for an operation and
 * reads the row into the shared dataset. The main button runs that operation: checks, a copy of
 * the fields into the row, and the write through gravar(), which brings in the reference checks
 * when other tables may hold the row's codes. The ao... hooks, conferir() and executarOperacao()
 * are called at fixed points of this path.
 */
#include "kit/cadastro/CadastroBase.h"

#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

namespace cadastro {

namespace {

// "edtNomeBanco" -> "lblNomeBanco": the label takes its control's name.
QString nomeRotulo(const QWidget *controle)
{
    const QString nome = controle->objectName();
    qsizetype i = 0;
    // Drops the leading small letters, whatever their number: "mskedtCodigo" gives "lblCodigo". A
    // control without a name gives its label none.
    while (i < nome.size() && nome.at(i).isLower())
        ++i;
    return nome.isEmpty() ? QString() : QStringLiteral("lbl") + nome.mid(i);
}

// Used for required controls that are not bound to a column. The mask edit is tested ahead of the
// line edit so that isBlank() decides for it. Text made of blanks counts as empty; a kind of
// control not listed here counts as filled.
bool semValor(const QWidget *controle)
{
    if (auto *m = qobject_cast<const qel::MaskEdit *>(controle))
        return m->isBlank();
    if (auto *e = qobject_cast<const QLineEdit *>(controle))
        return e->text().trimmed().isEmpty();
    if (auto *c = qobject_cast<const QComboBox *>(controle))
        return c->currentText().trimmed().isEmpty();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(controle))
        return p->toPlainText().trimmed().isEmpty();
    return false;
}

} // namespace

// m_chave is the column that finds the row: the entity's own key unless the definition names
// another, and such another key is never treated as text. Members are initialised in the order the
// class declares them, so m_ficha must be declared ahead of the members that read it, and m_quadro
// ahead of m_corpo.
CadastroBase::CadastroBase(const DefinicaoCadastro &definicao, QWidget *parent)
    : qel::QelForm(parent)
    , m_ficha(search::ficha(definicao.entidade))
    , m_chave(definicao.chaveRegistro.isEmpty() ? m_ficha.chave : definicao.chaveRegistro)
    , m_chaveTexto(definicao.chaveRegistro.isEmpty() && m_ficha.chaveTexto)
    , m_titulo(definicao.titulo)
    , m_referencias(m_ficha.tabela)
    , m_quadro(new QWidget(this))
    , m_corpo(m_quadro)
{
    setWindowTitle(m_titulo);
    // A fixed window: its size is what its fields need.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_quadro->setMinimumWidth(380);

    auto *botoes = new qel::ButtonBar(this);
    m_botoes = botoes;
    btbtnIncluir = botoes->add(QStringLiteral("btbtnIncluir"), QStringLiteral("&Confirmar"),
                               QStringLiteral("dialog-ok-apply"));
    btbtnFechar = botoes->add(QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));
    // In a dialog, Enter in a field would press an auto-default button, and so save or close the
    // form.
    btbtnIncluir->setAutoDefault(false);
    btbtnFechar->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_quadro);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Placed from the constructor, so the code comes ahead of the fields a derived form adds in
    // its own.
    colocarCodigo(definicao);

    connect(btbtnIncluir, &QPushButton::clicked, this, qel::guarded([this] { btbtnIncluirClick(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

CadastroBase::~CadastroBase() = default;

// The row being edited lives in the data module's dataset, not in the form, so other code that
// reopens ClientePrincipal while the form is up takes its row away.
ds::ClientDataSet &CadastroBase::cadeia() const
{
    return *Dados->ClientePrincipal;
}

// ---------------------------------------------------------------- fields

void CadastroBase::colocarCodigo(const DefinicaoCadastro &definicao)
{
    if (definicao.codigo == CodigoCadastro::Nenhum)
        return;
    mskedtCodigo = m_corpo.maskEdit(QStringLiteral("mskedtCodigo"), definicao.mascaraCodigo);
    mskedtCodigo->setMaximumWidth(130);
    Escrita escrita = Escrita::Sempre;
    // A code that is not typed is read-only. With Exibido it is also kept out of the write; the
    // remaining kinds show it read-only and still write it.
    if (definicao.codigo != CodigoCadastro::Digitado) {
        mskedtCodigo->setReadOnly(true);
        mskedtCodigo->setFocusPolicy(Qt::ClickFocus); // Tab goes to the first field one can type in
        if (definicao.codigo == CodigoCadastro::Exibido)
            escrita = Escrita::SomenteExibe;
    }
    // Bound to the entity's key even when chaveRegistro makes m_chave, the column of the where
    // clause, a different one.
    vincular(mskedtCodigo, m_ficha.chave, TipoCampo::MascaraLiterais, definicao.rotuloCodigo, escrita);
    novaLinha();
}

// With an empty label text the control goes in alone and the result is null, so callers have to
// check before using it.
QLabel *CadastroBase::colocarRotulado(const QString &rotulo, QWidget *controle, int span)
{
    if (rotulo.isEmpty()) {
        layoutAtual().addControl(controle, span);
        return nullptr;
    }
    QLabel *label = layoutAtual().add(rotulo, controle, span);
    label->setObjectName(nomeRotulo(controle));
    return label;
}

// Being in m_campos is what gets a control loaded and saved; placing it in the grid only makes it
// visible. colocar() does the second without the first.
void CadastroBase::vincular(QWidget *controle, const QString &coluna, TipoCampo tipo, const QString &rotulo,
                            Escrita escrita, int span)
{
    m_campos.adicionar({coluna, controle, tipo, escrita});
    colocarRotulado(rotulo, controle, span);
}

CampoPesquisa *CadastroBase::pesquisa(search::Entidade entidade, const QString &nomeCodigo, const QString &coluna,
                                      const QString &rotuloCodigo, const QString &nomeDescricao,
                                      const QString &rotuloDescricao, int spanDescricao, search::Perfil perfil,
                                      const QString &mascara)
{
    // The code and the name go into the grid each with its own label; the
    // look-up itself, out of sight, keeps working on them.
    auto *campo = new CampoPesquisa(entidade, nomeCodigo, nomeDescricao, layoutAtual().container());
    campo->layout()->removeWidget(campo->codigo);
    campo->layout()->removeWidget(campo->descricao);
    campo->hide();
    if (perfil != search::Perfil::DaEntidade)
        campo->perfil = search::perfilPesquisa(perfil);
    if (!mascara.isEmpty())
        campo->codigo->setEditMask(mascara);
    // Without a column the code is only a look-up: it is neither loaded nor saved, and it stays
    // out of m_pesquisas, so CarregaCampos() does not fill in its name.
    if (coluna.isEmpty()) {
        colocar(campo->codigo, rotuloCodigo);
    } else {
        vincular(campo->codigo, coluna, mascara.isEmpty() ? TipoCampo::Texto : TipoCampo::MascaraLiterais,
                 rotuloCodigo);
        m_pesquisas.append(campo);
    }
    colocar(campo->descricao, rotuloDescricao, spanDescricao);
    return campo;
}

QLabel *CadastroBase::colocar(QWidget *controle, const QString &rotulo, int span)
{
    return colocarRotulado(rotulo, controle, span);
}

qel::UpperCaseEdit *CadastroBase::maiusculas(const QString &nome, const QString &coluna, const QString &rotulo,
                                             int span)
{
    qel::UpperCaseEdit *edit = layoutAtual().upperCase(nome);
    vincular(edit, coluna, TipoCampo::Maiusculas, rotulo, Escrita::Sempre, span);
    return edit;
}

QLineEdit *CadastroBase::texto(const QString &nome, const QString &coluna, const QString &rotulo, int span)
{
    QLineEdit *edit = layoutAtual().lineEdit(nome);
    vincular(edit, coluna, TipoCampo::Texto, rotulo, Escrita::Sempre, span);
    return edit;
}

qel::MaskEdit *CadastroBase::mascara(const QString &nome, const QString &coluna, const QString &rotulo,
                                     const QString &mascara, TipoCampo tipo, int span)
{
    qel::MaskEdit *edit = layoutAtual().maskEdit(nome, mascara);
    vincular(edit, coluna, tipo, rotulo, Escrita::Sempre, span);
    return edit;
}

qel::CurrencyEdit *CadastroBase::valor(const QString &nome, const QString &coluna, const QString &rotulo,
                                       const QString &formato, int span)
{
    qel::CurrencyEdit *edit = layoutAtual().currency(nome, formato);
    vincular(edit, coluna, TipoCampo::Valor, rotulo, Escrita::Sempre, span);
    return edit;
}

qel::DateEdit *CadastroBase::data(const QString &nome, const QString &coluna, const QString &rotulo, Escrita escrita,
                                  int span)
{
    qel::DateEdit *edit = layoutAtual().date(nome);
    vincular(edit, coluna, TipoCampo::Data, rotulo, escrita, span);
    return edit;
}

QComboBox *CadastroBase::combo(const QString &nome, const QString &coluna, const QString &rotulo,
                               const QStringList &itens, int span)
{
    QComboBox *lista = layoutAtual().comboBox(nome, itens, true);
    vincular(lista, coluna, TipoCampo::Combo, rotulo, Escrita::Sempre, span);
    return lista;
}

// The box starts empty. Its choices come from the source kept in the field, which
// preencherListas() reads each time AbreCadastro() runs.
QComboBox *CadastroBase::combo(const QString &nome, const QString &coluna, const QString &rotulo,
                               const FonteLista &opcoes, int span)
{
    QComboBox *caixa = layoutAtual().comboBox(nome, {}, true);
    Campo &campo = m_campos.adicionar({coluna, caixa, TipoCampo::Combo, Escrita::Sempre});
    campo.lista = opcoes;
    colocarRotulado(rotulo, caixa, span);
    return caixa;
}

// Unlike combo() with a source, the field is registered as ListaChave, and the caller can choose
// how it is written.
QComboBox *CadastroBase::lista(const QString &nome, const QString &coluna, const QString &rotulo,
                               const FonteLista &fonte, Escrita escrita, int span)
{
    QComboBox *caixa = layoutAtual().comboBox(nome, {}, true);
    Campo &campo = m_campos.adicionar({coluna, caixa, TipoCampo::ListaChave, escrita});
    campo.lista = fonte;
    colocarRotulado(rotulo, caixa, span);
    return caixa;
}

// sim and nao are the values the column holds for checked and unchecked. The box carries its own
// text, so it gets no label.
QCheckBox *CadastroBase::marca(const QString &nome, const QString &coluna, const QString &texto, const QString &sim,
                               const QString &nao)
{
    QCheckBox *caixa = layoutAtual().checkBox(nome, texto);
    Campo &campo = m_campos.adicionar({coluna, caixa, TipoCampo::Marca, Escrita::Sempre});
    campo.sim = sim;
    campo.nao = nao;
    layoutAtual().addControl(caixa);
    return caixa;
}

QPlainTextEdit *CadastroBase::memo(const QString &nome, const QString &coluna, const QString &rotulo, int span)
{
    QPlainTextEdit *texto = layoutAtual().memo(nome);
    texto->setFixedHeight(72);
    vincular(texto, coluna, TipoCampo::Memo, rotulo, Escrita::Sempre, span);
    return texto;
}

QLabel *CadastroBase::nota(const QString &nome, const QString &texto, int span)
{
    auto *label = new QLabel(texto, layoutAtual().container());
    label->setObjectName(nome);
    layoutAtual().addControl(label, span);
    return label;
}

void CadastroBase::novaLinha()
{
    layoutAtual().newRow();
}

void CadastroBase::iniciarGrupo(const QString &titulo, int span, const QString &nome)
{
    // The group goes into the open page, or into the body when there is none. Starting a group
    // drops the builder of the one before, so groups do not nest.
    m_grupo = std::make_unique<qel::FormBuilder>((m_pagina ? *m_pagina : m_corpo).group(titulo, span, nome));
}

QWidget *CadastroBase::iniciarPagina(const QString &titulo, const QString &nome)
{
    // Closes the page before, so each call starts a new one and pages need no explicit end between
    // them. The tab widget is made on the first call only, which keeps forms without pages free of
    // it.
    terminarPagina();
    if (!m_paginas) {
        m_paginas = new QTabWidget(m_quadro);
        m_paginas->setObjectName(QStringLiteral("pgcntrlCadastro"));
        // Every page's title in sight: the window grows to show them all.
        m_paginas->setUsesScrollButtons(false);
        m_paginas->setElideMode(Qt::ElideNone);
        m_corpo.addTall(m_paginas, -1);
        m_corpo.newRow();
    }
    auto *pagina = new QWidget(m_paginas);
    pagina->setObjectName(nome);
    m_paginas->addTab(pagina, titulo);
    m_pagina = std::make_unique<qel::FormBuilder>(pagina);
    return pagina;
}

void CadastroBase::terminarPagina()
{
    // The group goes first because it lies inside the page being closed.
    terminarGrupo();
    if (!m_pagina)
        return;
    // The fields stay at the top of a page that is shorter than the others.
    QGridLayout *grade = m_pagina->grid();
    // Stretches the row after the last one: a grid counting 3 rows uses 0 to 2, and row 3 takes
    // the spare height.
    grade->setRowStretch(grade->rowCount(), 1);
    m_pagina.reset();
}

QPushButton *CadastroBase::botaoExtra(const QString &nome, const QString &legenda, const QString &icone)
{
    QPushButton *b = m_botoes->add(nome, legenda, icone);
    b->setAutoDefault(false);
    return b;
}

void CadastroBase::terminarGrupo()
{
    m_grupo.reset();
}

// Fields are checked in the order of these calls. foco is for a field that cannot take the focus
// itself; null means the field.
void CadastroBase::obrigatorio(QWidget *campo, QWidget *foco, const QString &mensagem)
{
    m_obrigatorios.append(Obrigatorio{campo, foco ? foco : campo, mensagem});
}

// Stops at the first empty field, so the user sees one message at a time. A bound field is judged
// by Campos::vazio, another control by semValor(). An empty message still moves the focus and
// blocks the save.
bool CadastroBase::obrigatoriosPreenchidos()
{
    for (const Obrigatorio &o : std::as_const(m_obrigatorios)) {
        const Campo *linha = m_campos.doControle(o.campo);
        if (linha ? Campos::vazio(*linha) : semValor(o.campo)) {
            if (!o.mensagem.isEmpty())
                qel::msg::plain(o.mensagem, this);
            o.foco->setFocus();
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- opening

void CadastroBase::ordenarTabulacao()
{
    // The buttons were made before the form's fields, so they come first in
    // the tab order; placed again they go to its end (QWidget::setTabOrder
    // cannot move a widget after the last one of the chain).
    if (m_tabulacaoOrdenada)
        return;
    // Both AbreCadastro() and showEvent() come here; the flag lets the buttons be moved once.
    m_tabulacaoOrdenada = true;
    for (QPushButton *botao : {btbtnIncluir, btbtnFechar}) {
        m_botoes->removeWidget(botao);
        // Taking the parent away removes the button from the window's tab chain; adding it back
        // appends it behind the fields made meanwhile.
        botao->setParent(nullptr);
        m_botoes->addWidget(botao);
    }
}

// False means that an exception stopped the opening. A row that is not there still returns true,
// with m_exibir set to false by abrirLinha(), so the opener needs both.
bool CadastroBase::AbreCadastro(const QString &operacao, const QString &codigo)
{
    m_operacao = operacao;
    ordenarTabulacao();
    setWindowTitle(m_titulo + QStringLiteral(" [") + operacao + QLatin1Char(']'));
    // The text is more than a caption: btbtnIncluirClick() reads it back to know which operation
    // to run. Changing it elsewhere changes what the button does. For Consultar there is nothing
    // to run and the button is hidden.
    if (operacao == QLatin1String(search::kIncluir))
        btbtnIncluir->setText(QString::fromLatin1(search::kIncluir));
    else if (operacao == QLatin1String(search::kAlterar))
        btbtnIncluir->setText(QString::fromLatin1(search::kAlterar));
    else if (operacao == QLatin1String(search::kExcluir))
        btbtnIncluir->setText(QString::fromLatin1(search::kExcluir));
    else if (operacao == QLatin1String(search::kConsultar))
        btbtnIncluir->hide();
    else if (operacaoPropria(operacao))
        btbtnIncluir->setText(operacao);

    try {
        // The lists are filled ahead of the row, so the choices are there when its values are
        // loaded.
        m_campos.preencherListas(*Dados->ClienteAuxiliar);
        aoAbrir();
        ds::ClientDataSet &dataSet = cadeia();
        // Closed for every operation, so no row of an earlier form is left when abrirLinha() finds
        // the key unusable and never opens it.
        dataSet.close();
        if (operacao == QLatin1String(search::kIncluir)) {
            // The table's empty row shape: no row is read, the fields keep
            // their design values.
            dataSet.setSql(QStringLiteral("select * from %1 where %2 is null").arg(m_ficha.tabela, m_chave));
            dataSet.open();
            m_campos.prepararColunas(dataSet);
            return true;
        }
        abrirLinha(codigo);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void CadastroBase::abrirLinha(const QString &codigo)
{
    ds::ClientDataSet &dataSet = cadeia();
    // An empty key, or a text where the key is a number, names no row: the
    // form must not offer an empty row that "Alterar" would insert.
    const QVariant chave = search::valorChave(codigo, m_chaveTexto);
    // For a numeric key, a codigo such as "ABC" gives no valid value, so no query runs and the
    // same message appears as for a row that has gone.
    if (chave.isValid()) {
        dataSet.setSql(QStringLiteral("select * from %1 where %2 = :CODIGO").arg(m_ficha.tabela, m_chave));
        dataSet.setParam(QStringLiteral("CODIGO"), chave);
        dataSet.open();
    }
    if (!chave.isValid() || dataSet.isEmpty()) {
        qel::msg::error(QString::fromUtf8(kMsgRegistroExcluido), this);
        m_exibir = false;
        return;
    }
    m_campos.prepararColunas(dataSet);
    CarregaCampos();
}

void CadastroBase::CarregaCampos()
{
    // Comes first, since the loop below looks names up by the codes just put into the edits, and
    // aoCarregar() comes last to find fields and names complete. Look-ups with consultarAoMudar
    // set are left out of the loop.
    m_campos.carregar(cadeia());
    // The names of the codes loaded, silently: a code that names nothing shows none.
    for (CampoPesquisa *campo : std::as_const(m_pesquisas))
        if (!campo->consultarAoMudar)
            campo->descricao->setText(campo->codigo->isBlank()
                                          ? QString()
                                          : search::buscarNome(*Dados, campo->consulta, campo->codigo->text()).nome);
    aoCarregar();
}

void CadastroBase::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    ordenarTabulacao();
    if (QScreen *tela = screen())
        move(tela->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// ---------------------------------------------------------------- the action

void CadastroBase::btbtnIncluirClick()
{
    const QString acao = btbtnIncluir->text().trimmed();
    const bool incluir = acao == QLatin1String(search::kIncluir);
    if (incluir || acao == QLatin1String(search::kAlterar)) {
        // Required fields come before the form's own conferir(), which can thus count on them
        // being filled. Neither check has touched the dataset yet, so a refusal leaves nothing to
        // undo.
        if (!obrigatoriosPreenchidos() || !conferir())
            return;
        ds::ClientDataSet &dataSet = cadeia();
        // With no open dataset, or no row to alter, the press does nothing; an insert expects the
        // dataset to be empty.
        if (!dataSet.isActive() || (!incluir && dataSet.isEmpty()))
            return;
        // What an earlier press left (a refused row, an edit that did not
        // convert) is dropped: the fields are copied again in full.
        dataSet.cancelUpdates();
        if (incluir)
            dataSet.append();
        else
            dataSet.edit();
        // The form closes only after the row has reached the database; on false it stays open or
        // has already been rejected by GravaCadastro().
        if (GravaCadastro())
            accept();
    } else if (acao == QLatin1String(search::kExcluir)) {
        excluir();
    } else if (operacaoPropria(acao)) {
        executarOperacao(acao);
    }
}

// Works in two stages: the fields and aoGravar() fill the row and post() accepts it in memory,
// then gravarLinha() sends it to the database. The caller must have put the dataset into insert or
// edit state.
bool CadastroBase::GravaCadastro()
{
    ds::ClientDataSet &dataSet = cadeia();
    data::Gravacao resultado = data::Gravacao::Gravado;
    try {
        m_campos.gravar(dataSet);
        aoGravar(dataSet);
        if (!dataSet.post())
            return false; // the data module has said why and dropped the row
        resultado = gravarLinha(dataSet);
    } catch (const std::exception &) {
        // The Browse state tells the stages apart: post() has ended the edit, so the failure came
        // from the write and the pending row has to go.
        if (dataSet.isActive() && dataSet.state() == ds::DataSetState::Browse)
            dataSet.cancelUpdates(); // posted but not written: the next press adds it again
        // The general message is shown here, inside the button's slot: an
        // exception must not unwind through Qt's code.
        if (m_falhaComoErroGeral) {
            // Has to stay inside the handler, where there is a current exception to report.
            qel::reportCurrentException();
            return false;
        }
        // The row stays as typed (in insert or edit state) to be corrected.
        qel::msg::plain(QString::fromUtf8(kMsgFalhaGravacao), this);
        return false;
    }
    switch (resultado) {
    case data::Gravacao::Gravado:
        // Runs only after a successful write and before the form is accepted.
        aoGravado(dataSet);
        return true;
    case data::Gravacao::Corrigir:
        // The refused change is dropped; the fields keep what was typed.
        dataSet.cancelUpdates();
        return false;
    case data::Gravacao::Fechar:
        // The change is dropped before the form closes, so the shared dataset keeps no pending
        // row.
        dataSet.cancelUpdates();
        reject();
        return false;
    }
    return false;
}

data::Gravacao CadastroBase::gravarLinha(ds::ClientDataSet &dataSet)
{
    // A code that other tables hold may change only when none does.
    QHash<QString, QVariant> referidos;
    // An inserted row has no old code that other tables could hold, so it goes on with an empty
    // set. For a modified row only the referred columns that changed are passed.
    if (dataSet.rowState() == ds::RowState::Modified)
        referidos = valoresReferidos(true);
    return gravar(dataSet, referidos, data::Integridade::Alteracao);
}

bool CadastroBase::excluir()
{
    if (!qel::msg::question(QString::fromUtf8(kMsgConfirmaExclusao), this))
        return false;
    ds::ClientDataSet &dataSet = cadeia();
    if (!dataSet.isActive())
        return false;
    // Back to the row as read, so that typed changes do not mix with the removal.
    dataSet.cancelUpdates();
    if (dataSet.isEmpty()) {
        reject();
        return false;
    }
    // Must be collected before remove(), which takes away the current row these values are read
    // from.
    const QHash<QString, QVariant> referidos = valoresReferidos(false);
    dataSet.remove();
    // The dependent rows are deleted by a step that receives the transaction, not by a call made
    // here beforehand.
    const data::Gravacao resultado = gravar(dataSet, referidos, data::Integridade::Exclusao,
                                            [this](fb::Transaction &transacao) { excluirDependentes(transacao); });
    // Any refusal brings the row back in the dataset and closes the form; unlike a failed save,
    // there is nothing to correct in the fields.
    if (resultado != data::Gravacao::Gravado) {
        dataSet.cancelUpdates();
        reject();
        return false;
    }
    accept();
    return true;
}

// Returns old values, the ones other tables may hold. If a referred code goes from 5 to 7, the
// result maps its column to 5. With somenteAlterados an unchanged column is left out; for a
// deletion all of them count. A referred column absent from the dataset is skipped.
QHash<QString, QVariant> CadastroBase::valoresReferidos(bool somenteAlterados) const
{
    QHash<QString, QVariant> valores;
    const ds::ClientDataSet &dataSet = cadeia();
    for (const QString &coluna : m_referencias.colunasReferidas()) {
        const ds::Field *field = dataSet.findField(coluna);
        if (!field)
            continue;
        const QVariant antes = field->oldValue();
        if (somenteAlterados && ds::sameValue(antes, field->value()))
            continue;
        valores.insert(coluna, antes);
    }
    return valores;
}

data::Gravacao CadastroBase::gravar(ds::ClientDataSet &dataSet, const QHash<QString, QVariant> &referidos,
                                    data::Integridade mudanca, const ReferenciasCadastro::Passo &antes)
{
    // With no referred value and no extra step, a plain write is enough. excluir() always passes a
    // step, so a deletion takes the longer way even when its set is empty.
    if (referidos.isEmpty() && !antes)
        return Dados->Gravar(dataSet);
    return m_referencias.gravar(*Dados, dataSet, referidos, mudanca, antes);
}

} // namespace cadastro
