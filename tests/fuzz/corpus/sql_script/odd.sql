SELECT 1;;
--ikke
-- kommentar
SELECT `a;b` FROM t /*M! x;y */;
/*