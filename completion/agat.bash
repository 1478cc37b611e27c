# bash completion for agat(1), the scripting tool for Agat disk images.
#
# Installed as share/bash-completion/completions/agat, where bash-completion finds it the
# first time agat is completed; it works sourced on its own as well. It completes the
# subcommands, each one's options, the values of those that take a closed set of them, and
# file names everywhere else: images, texts, and folders after -o.

# The options each subcommand takes.
_agat_options() {
    case $1 in
        ls) echo "--part --json -l --help" ;;
        cat) echo "--part --encoding --crlf --raw --exact --type --entry --help" ;;
        get) echo "--part --encoding --crlf --force --all -o --raw --exact --type --entry --help" ;;
        put) echo "--part --encoding --as --lossy --replace --force --create --help" ;;
        new) echo "--title --lossy --help" ;;
        check) echo "--part -v --verbose --help" ;;
        repair) echo "--part --dry-run --help" ;;
        rm) echo "--part --force --exact --type --entry --help" ;;
        mv | lock | unlock) echo "--part --type --entry --help" ;;
    esac
}

# COMPREPLY as compgen gives it, one word a line, so that names with blanks stay whole.
_agat_reply() {
    mapfile -t COMPREPLY < <(compgen "$@")
}

# Paths: bash quotes them and ends folders with a slash. compopt only works while bash
# is completing, not when a test calls the function.
_agat_paths() {
    compopt -o filenames 2>/dev/null
    _agat_reply "$1" -- "$2"
}

_agat() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    # bash makes "--part=2" three words, "--part" "=" "2": the value after "=" is completed
    # as the one after "--part ".
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $prev == "=" && $COMP_CWORD -gt 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    COMPREPLY=()
    [[ $prev == --wait || $prev == --entry ]] && return # a number: seconds, or which text

    # The global "--wait SECONDS" may stand before the subcommand.
    local first=1
    [[ ${COMP_WORDS[1]} == --wait && $COMP_CWORD -gt 2 ]] && first=3
    if ((COMP_CWORD == first)); then
        if [[ $cur == -* ]]; then
            _agat_reply -W "--help --version --wait --no-sync" -- "$cur"
        else
            _agat_reply -W "ls cat get put new check repair rm mv lock unlock" -- "$cur"
        fi
        return
    fi

    # After "--" everything is an operand.
    local i
    for ((i = first + 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == "--" ]]; then
            _agat_paths -f "$cur"
            return
        fi
    done

    case $prev in
        --part) _agat_reply -W "1 2" -- "$cur"; return ;;
        --encoding) _agat_reply -W "utf-8 cp866" -- "$cur"; return ;;
        --type) _agat_reply -W "T A B S P K D" -- "$cur"; return ;;
        -o) _agat_paths -d "$cur"; return ;;
        --as | --title) return ;; # a name on the image, a title: nothing to offer
    esac

    local subcommand=${COMP_WORDS[first]}
    if [[ $subcommand == get && $cur == -o?* ]]; then
        # The folder written onto -o: "-oDIR".
        _agat_paths -d "${cur#-o}"
        COMPREPLY=("${COMPREPLY[@]/#/-o}")
    elif [[ $cur == -* ]]; then
        _agat_reply -W "$(_agat_options "$subcommand")" -- "$cur"
    else
        _agat_paths -f "$cur"
    fi
}

complete -F _agat agat
