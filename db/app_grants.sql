-- What the application account may do on the tables of the current database: the statements the
-- module and the stand-in suite libraries send, table by table, and nothing else (no FILE, no DDL,
-- no grant option). Run by an administrator after the schema, with the database chosen (USE).
-- The account itself is created with its password by scripts/db.

GRANT SELECT, INSERT, UPDATE, DELETE ON zg_rwnr TO 'task_app'@'localhost';
GRANT SELECT, INSERT, UPDATE, DELETE ON zg_rwsp TO 'task_app'@'localhost';
GRANT SELECT, INSERT, UPDATE, DELETE ON zg_rwxj TO 'task_app'@'localhost';
GRANT SELECT ON personnel_file TO 'task_app'@'localhost';
GRANT SELECT ON personmanage_sort TO 'task_app'@'localhost';
-- Kept by triggers, which write with their definer's rights.
GRANT SELECT ON zg_rwnr_recipients TO 'task_app'@'localhost';
-- Written with every change of an assignment; a deleted task takes its rows.
GRANT SELECT, INSERT, DELETE ON zg_rwsp_journal TO 'task_app'@'localhost';
-- Kept by triggers from the tasks, the assignments and the journal; read by the statistics.
GRANT SELECT ON zg_rw_stat_tasks TO 'task_app'@'localhost';
GRANT SELECT ON zg_rw_stat_assignments TO 'task_app'@'localhost';
GRANT SELECT ON zg_rw_stat_spans TO 'task_app'@'localhost';
GRANT SELECT ON zg_rw_stat_counts TO 'task_app'@'localhost';

GRANT SELECT ON suite_titles TO 'task_app'@'localhost';
GRANT SELECT ON suite_permissions TO 'task_app'@'localhost';
GRANT SELECT ON suite_messages TO 'task_app'@'localhost';
GRANT SELECT ON suite_configuration TO 'task_app'@'localhost';
GRANT SELECT ON suite_display_schemes TO 'task_app'@'localhost';
GRANT SELECT ON suite_scheme_columns TO 'task_app'@'localhost';
GRANT SELECT, INSERT, UPDATE ON suite_user_schemes TO 'task_app'@'localhost';
-- Written by the log service; the history window reads the module's journal instead.
GRANT INSERT ON suite_operation_log TO 'task_app'@'localhost';
GRANT INSERT ON suite_notifications TO 'task_app'@'localhost';
-- The daily job and the calendar import (taskhost --remind, --calendar-import).
GRANT SELECT, INSERT, DELETE ON zg_rw_calendar TO 'task_app'@'localhost';
GRANT SELECT, INSERT, UPDATE ON zg_rw_calendar_years TO 'task_app'@'localhost';
GRANT SELECT, INSERT, UPDATE, DELETE ON zg_rw_series TO 'task_app'@'localhost';
GRANT SELECT, INSERT, UPDATE ON zg_rw_series_occurrences TO 'task_app'@'localhost';
GRANT SELECT, INSERT, UPDATE, DELETE ON zg_rw_ladder_steps TO 'task_app'@'localhost';
GRANT SELECT, INSERT, UPDATE, DELETE ON zg_rw_department_heads TO 'task_app'@'localhost';
GRANT SELECT, INSERT ON zg_rw_digests TO 'task_app'@'localhost';
GRANT SELECT, INSERT ON zg_rw_runs TO 'task_app'@'localhost';
