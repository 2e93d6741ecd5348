#include "app/AccessRights.h"

#include "platform/format/Latin1.h"
#include "util/untBiblioteca.h"

namespace app {

namespace {

const QString kS = QStringLiteral("S");
const QString kN = QStringLiteral("N");

// Depth-first over the menu; the running position is IndiceAcesso.
void aplicar(const std::vector<MenuEntry> &entradas, const QString &acesso, int &indiceAcesso,
             EstadoJanelaPrincipal &estado)
{
    for (const MenuEntry &e : entradas) {
        bool habilitada = true;
        if (e.isCounted()) {
            habilitada = PosicaoLiberada(acesso, indiceAcesso);
            ++indiceAcesso;
        }
        if (!e.id.isEmpty())
            estado.entradas.insert(e.id, habilitada);
        aplicar(e.children, acesso, indiceAcesso, estado);
    }
}

void ajustar(const std::vector<MenuEntry> &entradas, EstadoJanelaPrincipal &estado,
             const std::vector<ToolButton> &botoes)
{
    for (const MenuEntry &e : entradas) {
        if (e.isCounted() && e.tag != 0) {
            const bool habilitada = estado.entradaHabilitada(e.id);
            for (const ToolButton &b : botoes) {
                if (b.tag == e.tag && !habilitada)
                    estado.botoes[b.name] = false;
                for (const DropDownEntry &d : b.dropDown) {
                    if (d.tag == e.tag)
                        estado.itensContas[d.name] = habilitada;
                }
            }
        }
        ajustar(e.children, estado, botoes);
    }
}


int contarAdministradores(const QList<Usuario> &usuarios, std::optional<qint64> exceto)
{
    int n = 0;
    for (const Usuario &u : usuarios) {
        if (u.ADMINISTRADOR == kS && (!exceto || u.ID_USUARIO != *exceto))
            ++n;
    }
    return n;
}

const Usuario *acharUsuario(const QList<Usuario> &usuarios, qint64 id)
{
    for (const Usuario &u : usuarios) {
        if (u.ID_USUARIO == id)
            return &u;
    }
    return nullptr;
}

} // namespace

// ---- Rights strings ---------------------------------------------------------

QString AcessoNovoUsuario()
{
    return kN.repeated(kTamanhoAcessoNovo);
}

bool PosicaoLiberada(const QString &acesso, int posicao)
{
    return posicao >= 1 && posicao <= acesso.size() && acesso.at(posicao - 1) == QLatin1Char('S');
}

QString AcessoNormalizado(const QString &acesso)
{
    QString saida = acesso.left(kTotalPosicoesAcesso);
    while (saida.size() < kTotalPosicoesAcesso)
        saida += QLatin1Char('N');
    return saida;
}

// ---- Applying the rights ----------------------------------------------------

EstadoJanelaPrincipal AplicarAcesso(const QString &acesso, const std::vector<MenuEntry> &menu,
                                    const std::vector<ToolButton> &botoes)
{
    EstadoJanelaPrincipal estado;
    int indiceAcesso = 1;
    aplicar(menu, acesso, indiceAcesso, estado);
    for (const ToolButton &b : botoes) {
        if (b.isSeparator())
            continue;
        estado.botoes.insert(b.name, true);
        for (const DropDownEntry &d : b.dropDown) {
            if (!d.name.isEmpty())
                estado.itensContas.insert(d.name, true);
        }
    }
    AjustarBotoes(estado, menu, botoes);
    return estado;
}

void AjustarBotoes(EstadoJanelaPrincipal &estado, const std::vector<MenuEntry> &menu,
                   const std::vector<ToolButton> &botoes)
{
    ajustar(menu, estado, botoes);

    // Decided once the whole menu has been walked, so the drop-down's state
    // left by an earlier login never counts.
    bool receber = false;
    bool pagar = false;
    for (const ToolButton &b : botoes) {
        if (b.dropDown.empty())
            continue;
        bool algumHabilitado = false;
        for (const DropDownEntry &d : b.dropDown) {
            if (d.name.isEmpty())
                continue;
            const bool habilitado = estado.itensContas.value(d.name, false);
            algumHabilitado = algumHabilitado || habilitado;
            if (d.command == QLatin1String(kCmdContasReceber))
                receber = habilitado;
            if (d.command == QLatin1String(kCmdContasPagar))
                pagar = habilitado;
        }
        if (!algumHabilitado)
            estado.botoes[b.name] = false;
    }
    estado.painelConsultaVisivel = receber && pagar;
}

// ---- Rights editor ------------------------------------------------------------

QString AlternarAcesso(const QString &valor)
{
    return valor == kS ? kN : kS;
}

EditorAcesso::EditorAcesso(const std::vector<MenuEntry> &menu)
{
    for (const RightsPosition &p : rightsPositions(menu)) {
        if (p.entry->reserved)
            continue;
        m_linhas.append({p.position, p.entry->hint, kN});
    }
}

void EditorAcesso::exibir(const QString &acessoGravado)
{
    const QString acesso = AcessoNormalizado(acessoGravado);
    for (LinhaAcesso &l : m_linhas)
        l.ACESSO = acesso.at(l.ID_MODULO - 1);
    m_reservado = acesso.at(kPosicaoReservada - 1);
}

void EditorAcesso::alternar(int linha)
{
    if (linha >= 0 && linha < m_linhas.size())
        m_linhas[linha].ACESSO = AlternarAcesso(m_linhas[linha].ACESSO);
}

void EditorAcesso::marcarTodos()
{
    for (LinhaAcesso &l : m_linhas)
        l.ACESSO = kS;
}

void EditorAcesso::desmarcarTodos()
{
    for (LinhaAcesso &l : m_linhas)
        l.ACESSO = kN;
}

QString EditorAcesso::acessoParaGravar() const
{
    QString acesso = kN.repeated(kTotalPosicoesAcesso);
    for (const LinhaAcesso &l : m_linhas) {
        if (l.ID_MODULO >= 1 && l.ID_MODULO <= kTotalPosicoesAcesso && !l.ACESSO.isEmpty())
            acesso[l.ID_MODULO - 1] = l.ACESSO.at(0);
    }
    acesso[kPosicaoReservada - 1] = m_reservado;
    return acesso;
}

// ---- Login and password dialog --------------------------------------------------

ResultadoLogin ConferirLogin(const QList<Usuario> &usuarios, const QString &nome,
                             const QString &senha, const QString &chave)
{
    ResultadoLogin r;
    if (senha.size() >= kMinimoSenha) {
        for (const Usuario &u : usuarios) {
            if (Desembaralhar(u.SENHA, chave) == senha && u.NOME == nome) {
                IdentidadeUsuario id;
                id.IdUsuario = u.ID_USUARIO;
                id.NomeUsuario = u.NOME;
                id.AcessoUsuario = u.ACESSO;
                id.UsuarioAdministrador = (u.ADMINISTRADOR == kS);
                id.UsuarioLogado = true;
                r.identidade = id;
                return r;
            }
        }
    }
    r.mensagem = QString::fromUtf8(kMsgLoginIncorreto);
    return r;
}

ResultadoLogin ConferirLogin(const QList<Usuario> &usuarios, const QString &nome, const QString &senha)
{
    return ConferirLogin(usuarios, nome, senha, ChaveCriptografia());
}


// ---- Users form ------------------------------------------------------------------

ResultadoValidacao ValidarGravacaoUsuario(const QList<Usuario> &usuarios, const DadosUsuario &dados,
                                          std::optional<qint64> idEditado, const QString &chave)
{
    if (!qel::latin1::storedAsTyped(dados.nome))
        return {QString::fromUtf8(kMsgNomeCaracteres), CampoUsuario::Nome};
    if (!qel::latin1::storedAsTyped(dados.senha))
        return {QString::fromUtf8(kMsgSenhaCaracteres), CampoUsuario::Senha};
    // Lengths as stored: after the mapping to Latin-1.
    if (AllTrim(dados.nome).isEmpty() || AllTrim(dados.funcao).isEmpty()
        || qel::latin1::nearest(dados.senha).size() < kMinimoSenha)
        return {QString::fromUtf8(kMsgCamposIncorretos), CampoUsuario::Nome};

    // Passwords are unique: the password dialog finds its user by it alone.
    for (const Usuario &u : usuarios) {
        if (idEditado && u.ID_USUARIO == *idEditado)
            continue;
        if (Desembaralhar(u.SENHA, chave) == dados.senha)
            return {QString::fromUtf8(kMsgSenhaRepetida), CampoUsuario::Senha};
    }

    // Without an administrator nobody could open the protected operations again.
    if (idEditado && !dados.administrador) {
        const Usuario *atual = acharUsuario(usuarios, *idEditado);
        if (atual && atual->ADMINISTRADOR == kS && contarAdministradores(usuarios, idEditado) == 0)
            return {QString::fromUtf8(kMsgRetirarUltimoAdministrador), CampoUsuario::Administrador};
    }
    return {};
}

ResultadoValidacao ValidarGravacaoUsuario(const QList<Usuario> &usuarios, const DadosUsuario &dados,
                                          std::optional<qint64> idEditado)
{
    return ValidarGravacaoUsuario(usuarios, dados, idEditado, ChaveCriptografia());
}

ResultadoValidacao ValidarExclusaoUsuario(const QList<Usuario> &usuarios, qint64 idUsuario)
{
    const Usuario *u = acharUsuario(usuarios, idUsuario);
    if (u && u->ADMINISTRADOR == kS && contarAdministradores(usuarios, idUsuario) == 0)
        return {QString::fromUtf8(kMsgExcluirUltimoAdministrador), CampoUsuario::Nenhum};
    return {};
}

} // namespace app
