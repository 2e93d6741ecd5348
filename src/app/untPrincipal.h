#pragma once
// TfrmPrincipal: the main window. It lives for the whole run, holds the
// logged-in user's identity that every form reads, builds its menu, tool bar
// and quick panel from the command table, shows the two overdue lights and the
// clock, and opens every other form.

#include "app/AccessRights.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class TDados;

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // The pause at each step of the splash bar when the window is first shown
    // (19 steps); tests and benchmarks give zero.
    static constexpr std::chrono::milliseconds kPausaAbertura{50};

    explicit TfrmPrincipal(TDados &dados, std::chrono::milliseconds pausaAbertura = kPausaAbertura,
                           QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // The part of the window's creation that may end the program: regional
    // formats and the connection. `tentativaSilenciosaFeita`: the start-up
    // thread already tried DATA.INI as it is, in vain, so the folder dialog
    // comes first. False when the program must end (the message was shown).
    bool Iniciar(bool tentativaSilenciosaFeita = false);

    // ---- the logged-in user's rights (who he is: acesso::usuarioLogado())
    QString AcessoUsuario;
    bool UsuarioLogado = false;
    QString EstadoEmpresa;

    // ---- commands
    // The form a command opens; commands without one show a notice.
    using Comando = std::function<void(TfrmPrincipal &)>;
    void registrarComando(const QString &id, Comando comando);
    bool comandoDisponivel(const QString &id) const { return m_comandos.contains(id); }
    // Runs a command as the menu does (nothing when its entry is disabled).
    void executarComando(const QString &id);
    QAction *acao(const QString &id) const { return m_acoes.value(id); }
    QToolButton *botao(const QString &nome) const { return m_botoes.value(nome); }

    // ---- rights and lights
    void AplicarAcesso(const QString &acesso);
    const app::EstadoJanelaPrincipal &estadoAcesso() const { return m_estado; }
    void AtualizarAvisos();
    bool receberEmDia() const { return m_receberEmDia; } // light green
    bool pagarEmDia() const { return m_pagarEmDia; }
    bool painelConsultaVisivel() const;
    bool bannerVisivel() const;

    // Shows the login dialog; returns whether a user logged in. Filled by the
    // login form; `inicial` is true at start-up (Cancel ends the program).
    std::function<bool(TfrmPrincipal &, bool inicial)> login;
    // Change of user (tool button "Logoff", "Mudar Usuário", F8).
    void MudarUsuario();

signals:
    // Once, after the window was first painted (or given up waiting for it),
    // just before the first showing's work (login, lights, upgrades).
    void primeiraPintura();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rodarComando(const QString &id);
    void montarMenu();
    void montarBarraFerramentas();
    void montarAreaCliente();
    void carregarImagens();
    void primeiraExibicao();
    void entrarNoSistema();
    void mostrarErroInesperado(const std::exception_ptr &erro);
    void aposPrimeiraPintura();
    void atualizarRelogio();
    void aplicarEstado();
    void definirLuz(QLabel *luz, bool emDia);

    TDados &m_dados;
    std::chrono::milliseconds m_pausaAbertura;
    int TentativaConexao = 1;
    bool m_primeiraVez = true;
    bool m_aguardandoPintura = false;
    bool m_saindo = false;
    QHash<QString, Comando> m_comandos;
    QHash<QString, QAction *> m_acoes;
    QHash<QString, QToolButton *> m_botoes;
    QHash<QString, QAction *> m_itensContas;
    app::EstadoJanelaPrincipal m_estado;
    bool m_receberEmDia = true;
    bool m_pagarEmDia = true;

    QWidget *m_painelConsulta = nullptr;
    QLabel *receber = nullptr;
    QLabel *pagar = nullptr;
    QPushButton *JvNavPanelButton1 = nullptr;
    QLabel *mgPapelParede = nullptr;
    QLabel *m_dica = nullptr;
    QLabel *m_relogio = nullptr;
    QTimer *tmrRelogio = nullptr;
};

extern TfrmPrincipal *frmPrincipal;
