#!/bin/sh
# Validates and sweeps the shop database named in DATA.INI of the current
# folder. Run by "Reorganizar Dados" (the program lets go of its database
# while this runs and hands over the path in QEL_BANCO) or by hand in the
# shop folder. Ends with 0 only when both steps worked.

ini=DATA.INI
if [ ! -r "$ini" ]; then
    echo "Arquivo $ini não encontrado em $(pwd)." >&2
    exit 1
fi

# The value of a "Name=value" line, names without regard to case, the
# Windows line end removed.
valor() {
    awk -v chave="$1" '
        { sub(/\r$/, "") }
        index($0, "=") > 0 {
            nome = substr($0, 1, index($0, "=") - 1)
            gsub(/^[ \t]+|[ \t]+$/, "", nome)
            if (tolower(nome) == tolower(chave)) {
                print substr($0, index($0, "=") + 1)
                exit
            }
        }' "$ini"
}

# DATA.INI is Latin-1, file names here are UTF-8: "Loja São João" must
# reach gfix as the bytes of its folder's name.
banco=${QEL_BANCO:-$(valor Database | iconv -f ISO-8859-1 -t UTF-8 | tr '\\' '/')}
if [ -z "$banco" ]; then
    echo "A linha Database= falta em $ini." >&2
    exit 1
fi

# gfix takes the user from the environment: the password never shows in
# the list of processes.
ISC_USER=$(valor User_Name)
ISC_PASSWORD=$(valor Password)
export ISC_USER ISC_PASSWORD

# An embedded database needs a lock folder of the user's own, found as the
# program finds it (the program passes its own in FIREBIRD_LOCK).
propria() {
    mkdir -m 700 "$1" 2>/dev/null
    [ -d "$1" ] && [ ! -L "$1" ] && [ -O "$1" ] && chmod 700 "$1"
}
if [ -z "${FIREBIRD_LOCK:-}" ] && [ "$(id -u)" != 0 ]; then
    cache=${XDG_CACHE_HOME:-${HOME:+$HOME/.cache}}
    [ -n "$cache" ] && [ -n "${HOME:-}" ] && [ -d "$HOME" ] && [ ! -d "$cache" ] && mkdir -m 700 "$cache" 2>/dev/null
    for base in "${XDG_RUNTIME_DIR:-}" "$cache"; do
        if [ -n "$base" ] && [ -d "$base" ] && propria "$base/qel-firebird"; then
            FIREBIRD_LOCK="$base/qel-firebird"
            break
        fi
    done
    if [ -z "${FIREBIRD_LOCK:-}" ]; then
        FIREBIRD_LOCK="${TMPDIR:-/tmp}/qel-firebird-$(id -u)"
        if ! propria "$FIREBIRD_LOCK"; then
            echo "A pasta de travas $FIREBIRD_LOCK pertence a outro usuário." >&2
            exit 1
        fi
    fi
    export FIREBIRD_LOCK
fi

echo "Validando $banco"
# gfix may end with 0 after it listed damaged pages: its summary counts too.
saida=$(gfix -v -full "$banco" 2>&1)
situacao=$?
[ -n "$saida" ] && printf '%s\n' "$saida"
[ "$situacao" -eq 0 ] || exit 1
case "$saida" in
    *"validation errors"*) exit 1 ;;
esac
echo "Limpando versões antigas dos registros (sweep)"
gfix -sweep "$banco" || exit 1
echo "Concluído"
exit 0
