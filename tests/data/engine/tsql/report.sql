-- monthly report
SELECT c.Name, COUNT(*) AS Orders
FROM Customers c /* all of them
   */ JOIN Orders o ON o.CustomerId = c.Id
WHERE o.Date >= '2024-01-01' -- inclusive
GROUP BY c.Name;
