-- Varlokken sikkerhetskopi
/*!40101 SET NAMES utf8mb4 */;
SET FOREIGN_KEY_CHECKS=0;
DROP TABLE IF EXISTS `company`;
CREATE TABLE `company` (`id` int NOT NULL AUTO_INCREMENT, `companyname` varchar(80), PRIMARY KEY (`id`)) ENGINE=InnoDB;
INSERT INTO `company` VALUES (1,'Fjellbu AS'),(2,'O\'Neil; og sønn'),(3,'Dobbel '' fnutt'),(4,"semi;kolon");
# kommentar; med semikolon
/* blokk ; kommentar */ UPDATE company SET companyname = 'x' WHERE id = 1;
INSERT INTO `company` VALUES (5,'bak\\'),(6,'--ikke kommentar');
SELECT 1
