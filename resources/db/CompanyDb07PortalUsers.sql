-- Users of the company's web portal, answered by its user-list web service
-- (kwweb). Portal users need not be system users.
CREATE TABLE PORTALUSER (
    USERID   TEXT PRIMARY KEY,              -- the user's code on the portal
    USERNAME TEXT NOT NULL DEFAULT ''       -- the user's name
);

INSERT INTO PORTALUSER (USERID, USERNAME) VALUES
    ('ds',       '系统管理员'),
    ('zhangwei', '张伟'),
    ('wangfang', '王芳'),
    ('chen&co',  '陈 <外部> "顾问"');
