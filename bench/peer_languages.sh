# Sourced by the side-by-side scripts: each other tool's name of a schema's language.
other_lang() {  # tool schema
  case "$1:$2" in
    highlight:vb|highlight:vbnet) echo vb ;;  highlight:csharp) echo cs ;;
    highlight:tsql) echo sql ;;  highlight:delphi) echo pas ;;  highlight:perl) echo pl ;;
    highlight:*) echo "$2" ;;
    source-highlight:vb|source-highlight:vbnet) echo vbscript.lang ;;
    source-highlight:tsql) echo sql.lang ;;  source-highlight:delphi) echo pascal.lang ;;
    source-highlight:*) echo "$2.lang" ;;
    pygmentize:vb|pygmentize:vbnet) echo vb.net ;;  pygmentize:*) echo "$2" ;;
  esac
}
