-- The demo database, fed to the mariadb client from the checkout root (scripts/demo).
CREATE DATABASE IF NOT EXISTS task_demo CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
USE task_demo;
SOURCE db/schema.sql;
SOURCE db/suite_schema.sql;
SOURCE db/demo_data.sql;
SOURCE db/suite_demo.sql;
