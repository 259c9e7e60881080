# Shared by recipient_index and check_recipient_index: the client, and the elements of the id lists
# of a range of tasks computed from the stored lists, set-based. Expects the arguments of the
# calling script: client options, then the database.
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

# SELECT of (task_id, kind, code) for the tasks with ids first..last, as the triggers index them.
list_elements() {
  local first=$1 last=$2
  cat <<SQL
WITH RECURSIVE n (k) AS (
  SELECT 2 UNION ALL SELECT k + 1 FROM n
  WHERE k < (SELECT COALESCE(MAX(GREATEST(LENGTH(接收部门编号) - LENGTH(REPLACE(接收部门编号, ',', '')),
                                          LENGTH(接收人编号) - LENGTH(REPLACE(接收人编号, ',', '')))), 0)
             FROM zg_rwnr WHERE id BETWEEN $first AND $last))
SELECT DISTINCT t.id AS task_id, l.kind,
       SUBSTRING_INDEX(SUBSTRING_INDEX(IF(l.kind = 'd', t.接收部门编号, t.接收人编号), ',', n.k), ',', -1)
         COLLATE utf8mb4_nopad_bin AS code
FROM zg_rwnr t JOIN (SELECT 'd' COLLATE utf8mb4_bin AS kind UNION ALL SELECT 'p') l JOIN n
  ON n.k <= IF(l.kind = 'd', LENGTH(t.接收部门编号) - LENGTH(REPLACE(t.接收部门编号, ',', '')),
                             LENGTH(t.接收人编号) - LENGTH(REPLACE(t.接收人编号, ',', '')))
WHERE t.id BETWEEN $first AND $last
HAVING code <> '' AND CHAR_LENGTH(code) <= 255
SQL
}

last_task_id() { sql "SELECT COALESCE(MAX(id), 0) FROM zg_rwnr"; }
