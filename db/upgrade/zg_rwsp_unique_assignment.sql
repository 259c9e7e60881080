-- Adds the unique key on zg_rwsp (职工编号, 任务编号) to an existing database. Safe to run again:
-- a key already there is left alone. Duplicate assignments found are listed and the key is not
-- added until they are merged (keep the row with the furthest state, move its letters), so the
-- script never fails half way.

SELECT 职工编号, 任务编号, COUNT(*) AS assignments, GROUP_CONCAT(编号 ORDER BY 编号) AS 编号,
       GROUP_CONCAT(任务状态 ORDER BY 编号) AS 任务状态
FROM zg_rwsp GROUP BY 职工编号, 任务编号 HAVING COUNT(*) > 1;

SET @zg_rwsp_duplicates = (SELECT COUNT(*) FROM (SELECT 1 FROM zg_rwsp GROUP BY 职工编号, 任务编号
                                                 HAVING COUNT(*) > 1) AS d);
SET @zg_rwsp_has_key = (SELECT COUNT(*) FROM information_schema.statistics
                        WHERE table_schema = DATABASE() AND table_name = 'zg_rwsp'
                          AND index_name = 'uq_zg_rwsp_employee_task');
SET @zg_rwsp_ddl = IF(@zg_rwsp_duplicates = 0 AND @zg_rwsp_has_key = 0,
                      'ALTER TABLE zg_rwsp ADD UNIQUE KEY uq_zg_rwsp_employee_task (职工编号, 任务编号)',
                      'DO 0');
PREPARE zg_rwsp_upgrade FROM @zg_rwsp_ddl;
EXECUTE zg_rwsp_upgrade;
DEALLOCATE PREPARE zg_rwsp_upgrade;

SELECT CASE
         WHEN @zg_rwsp_has_key > 0 THEN 'uq_zg_rwsp_employee_task: already present'
         WHEN @zg_rwsp_duplicates > 0 THEN CONCAT('uq_zg_rwsp_employee_task: not added, ', @zg_rwsp_duplicates,
                                                  ' recipient(s) hold several assignments of one task (listed above)')
         ELSE 'uq_zg_rwsp_employee_task: added'
       END AS result;
