# bash completion for agat(1), the scripting tool for Agat disk images.
#
# Installed as share/bash-completion/completions/agat, where bash-completion finds it the
# first time agat is completed; it works sourced on its own as well. It completes the
# subcommands, each one's options, the values of those that take a closed set of them, and
# file names everywhere else: images, texts, and folders after -o. After the image of cat,
# get, rm, lock and unlock, and for mv's OLD, it completes the names on that image, as
# "agat ls --names" gives them; file names when the image cannot be listed.

# The options each subcommand takes.
_agat_options() {
    case $1 in
        ls) echo "--part --json -l --names --help" ;;
        cat) echo "--part --encoding --crlf --raw --exact --type --entry --help" ;;
        get) echo "--part --encoding --crlf --force --all -o --raw --fil --exact --type --entry --help" ;;
        put) echo "--part --encoding --as --lossy --replace --force --create --raw --type --text --address --help" ;;
        new) echo "--title --lossy --help" ;;
        check) echo "--part -v --verbose --help" ;;
        repair) echo "--part --dry-run --revive --help" ;;
        rm) echo "--part --force --exact --type --entry --help" ;;
        cp) echo "--part --from-part --replace --force --exact --type --entry --help" ;;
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

# A word as the shell will hand it to agat: quotes and backslashes taken off, a leading
# "~/" as the home folder. Nothing is expanded, so no word on the line is ever run.
_agat_dequote() {
    local word=$1 plain="" quote="" c i
    [[ $word == \~/* ]] && word=$HOME/${word#\~/}
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        if [[ $quote == "'" ]]; then
            [[ $c == "'" ]] && quote="" || plain+=$c
        elif [[ $quote == '"' ]]; then
            if [[ $c == \\ && ${word:i+1:1} == [\$\`\"\\] ]]; then
                ((i++))
                plain+=${word:i:1}
            elif [[ $c == '"' ]]; then
                quote=""
            else
                plain+=$c
            fi
        elif [[ $c == \\ ]]; then
            ((i++))
            plain+=${word:i:1}
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
        else
            plain+=$c
        fi
    done
    printf '%s' "$plain"
}

# The words of the line before the one completed, past the subcommand at $1: the operands
# in _agat_operands, the value of --part in _agat_part, whether "--" and get's --all came.
_agat_scan() {
    _agat_operands=() _agat_part="" _agat_dashdash="" _agat_all=""
    local i word value
    for ((i = $1 + 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -n $_agat_dashdash ]]; then
            _agat_operands+=("$word")
            continue
        fi
        case $word in
            --) _agat_dashdash=1 ;;
            --all) _agat_all=1 ;;
            --part=*) _agat_part=${word#--part=} ;;
            --part | --from-part | --encoding | --type | --entry | -o | --as | --title | --address | --wait)
                # The value follows, after a "=" word when bash split "--part=2".
                [[ ${COMP_WORDS[i + 1]} == "=" ]] && ((i++))
                ((i++))
                value=${COMP_WORDS[i]}
                [[ $word == --part ]] && _agat_part=$value
                ;;
            -*) ;;
            *) _agat_operands+=("$word") ;;
        esac
    done
}

# The names on the image that start with $2 (Latin letters in either case, as a lookup
# takes them; other letters as typed), each quoted for the shell; before "--" a name that
# starts with "-" would be an option, so it is left out. False when the image cannot be
# listed: missing, held by a writer, damaged.
_agat_image_names() {
    local image program=${COMP_WORDS[0]} names name typed folded
    image=$(_agat_dequote "$1")
    typed=$(_agat_dequote "$2")
    program=$(_agat_dequote "$program")
    [[ $program == */* && -x $program ]] || program=agat
    local part=()
    [[ -n $_agat_part ]] && part=(--part "$_agat_part") || part=(--part 1)
    names=$("$program" --wait 0 ls --names "${part[@]}" -- "$image" 2>/dev/null) || return 1
    folded=$(_agat_latin_upper "$typed")
    while IFS= read -r name; do
        [[ -z $name || (-z $_agat_dashdash && $name == -*) ]] && continue
        [[ $(_agat_latin_upper "$name") == "$folded"* ]] || continue
        COMPREPLY+=("$(_agat_quoted "$name" "${2:0:1}")")
    done <<<"$names"
    return 0
}

# A name as it goes on the line. After an opening quote, which readline keeps and closes
# itself, the name goes inside it: as it is in single quotes (a quote among them closed,
# escaped and opened again), with \ " $ ` escaped in double ones; otherwise as printf %q
# quotes it.
_agat_quoted() {
    local name=$1 c
    case $2 in
        "'") printf '%s' "${name//\'/\'\\\'\'}" ;;
        '"')
            for c in \\ '"' '$' '`'; do name=${name//"$c"/\\$c}; done
            printf '%s' "$name"
            ;;
        *) printf '%q' "$name" ;;
    esac
}

# Latin small letters as capitals and nothing else: the C locale's case, whatever the
# user's, so that Cyrillic keeps its case.
_agat_latin_upper() {
    local LC_ALL=C
    printf '%s' "${1^^}"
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

    # The global "--wait SECONDS" and "--no-sync" may stand before the subcommand.
    local first=1
    while ((first < COMP_CWORD)); do
        case ${COMP_WORDS[first]} in
            --no-sync) ((first += 1)) ;;
            --wait) ((first += 2)) ;;
            *) break ;;
        esac
    done
    ((first > COMP_CWORD)) && return # the number of --wait, with nothing to offer
    if ((COMP_CWORD == first)); then
        if [[ $cur == -* ]]; then
            _agat_reply -W "--help --version --wait --no-sync" -- "$cur"
        else
            _agat_reply -W "ls cat get put new check repair rm cp mv lock unlock" -- "$cur"
        fi
        return
    fi

    local subcommand=${COMP_WORDS[first]}
    _agat_scan "$first"
    # After "--" everything is an operand: a name on the image where names follow one, a
    # file otherwise (and when the image cannot be listed).
    if [[ -n $_agat_dashdash ]]; then
        _agat_names_here "$subcommand" || _agat_paths -f "$cur"
        return
    fi

    case $prev in
        --part | --from-part) _agat_reply -W "1 2" -- "$cur"; return ;;
        --encoding) _agat_reply -W "utf-8 cp866" -- "$cur"; return ;;
        --type) _agat_reply -W "T A B S P K D" -- "$cur"; return ;;
        -o) _agat_paths -d "$cur"; return ;;
        --as | --title | --address) return ;; # a name, a title, an address: nothing to offer
    esac

    if [[ $subcommand == get && $cur == -o?* ]]; then
        # The folder written onto -o: "-oDIR".
        _agat_paths -d "${cur#-o}"
        COMPREPLY=("${COMPREPLY[@]/#/-o}")
    elif [[ $cur == -* ]]; then
        _agat_reply -W "$(_agat_options "$subcommand")" -- "$cur"
    else
        _agat_names_here "$subcommand" || _agat_paths -f "$cur"
    fi
}

# Names on the image for an operand that is one: after the image of cat, get (but with
# --all, whose operands are images), rm, lock and unlock, and mv's OLD. mv's NEW is a name
# not given yet, so nothing is offered for it. False where the operand is a file, or the
# image cannot be listed.
_agat_names_here() {
    local count=${#_agat_operands[@]}
    case $1 in
        cat | rm | lock | unlock) ((count >= 1)) || return 1 ;;
        get) [[ -z $_agat_all ]] && ((count >= 1)) || return 1 ;;
        mv)
            ((count >= 1)) || return 1
            ((count == 1)) || return 0
            ;;
        *) return 1 ;;
    esac
    _agat_image_names "${_agat_operands[0]}" "$cur"
}

complete -F _agat agat
