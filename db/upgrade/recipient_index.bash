# Shared by recipient_index, check_recipient_index, zg_rwsp_journal and zg_rw_stat: the client, the
# batch size, and the elements of the id lists of a range of tasks computed from the stored lists,
# set-based. Expects the arguments of the calling script: client options, then the database.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -lt 1 ] || [[ ${!#} == -* ]]; then
  echo "usage: $0 [mariadb client options] DATABASE" >&2
  exit 2
fi
# --defaults-file must come first, so the caller's options lead.
client=(mariadb "${@:1:$#-1}" --default-character-set=utf8mb4 --batch --skip-column-names "${!#}")
batch=${RECIPIENT_INDEX_BATCH:-10000}
[[ $batch =~ ^[1-9][0-9]*$ ]] || { echo "RECIPIENT_INDEX_BATCH must be a positive number" >&2; exit 2; }

sql() { "${client[@]}" -e "$1"; }

index_state() {
  sql "SELECT COALESCE(MAX(TABLE_COMMENT), 'absent') FROM information_schema.TABLES
       WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'zg_rwnr_recipients'"
}

# SELECT of (task_id, kind, code, 任务标题, 任务内容) for the tasks with ids first..last, split as the
# triggers split them (db/schema.sql says how).
list_elements() {
  local first=$1 last=$2 kind column parts=()
  for kind in d p; do
    column=接收部门编号
    [ $kind = d ] || column=接收人编号
    parts+=("SELECT t.id AS task_id, '$kind' COLLATE utf8mb4_bin AS kind, e.code, t.任务标题, t.任务内容
FROM zg_rwnr t, JSON_TABLE(CONCAT('[', REPLACE(JSON_QUOTE(t.$column), ',', '\",\"'), ']'), '\$[*]'
  COLUMNS (n FOR ORDINALITY, code VARCHAR(256) CHARACTER SET utf8mb4 COLLATE utf8mb4_nopad_bin PATH '\$')) e
WHERE t.id BETWEEN $first AND $last AND e.n > 1
  AND e.n <= LENGTH(t.$column) - LENGTH(REPLACE(t.$column, ',', '')) AND e.code <> '' AND CHAR_LENGTH(e.code) <= 255")
  done
  printf '%s\nUNION\n%s\n' "${parts[0]}" "${parts[1]}"
}

# The index's copies of the task texts, one clause per copy that is missing or not defined as its
# column of zg_rwnr is (type, character set, collation): nothing when they agree. The copies accept
# NULL whatever the task's column does, so that they need no default of their own.
text_copy_changes() {
  sql "SELECT CONCAT(IF(r.COLUMN_NAME IS NULL, 'ADD COLUMN ', 'MODIFY COLUMN '), '\`', t.COLUMN_NAME, '\` ',
                     t.COLUMN_TYPE, COALESCE(CONCAT(' CHARACTER SET ', t.CHARACTER_SET_NAME, ' COLLATE ', t.COLLATION_NAME), ''),
                     ' NULL')
       FROM information_schema.COLUMNS t
       LEFT JOIN information_schema.COLUMNS r
         ON r.TABLE_SCHEMA = DATABASE() AND r.TABLE_NAME = 'zg_rwnr_recipients' AND r.COLUMN_NAME = t.COLUMN_NAME
       WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_NAME = 'zg_rwnr' AND t.COLUMN_NAME IN ('任务标题', '任务内容')
         AND NOT (r.COLUMN_TYPE <=> t.COLUMN_TYPE AND r.CHARACTER_SET_NAME <=> t.CHARACTER_SET_NAME
                  AND r.COLLATION_NAME <=> t.COLLATION_NAME AND r.IS_NULLABLE <=> 'YES')
       ORDER BY t.ORDINAL_POSITION" | paste -sd, -
}

last_task_id() { sql "SELECT COALESCE(MAX(id), 0) FROM zg_rwnr"; }
