using System;
using System.Collections.Generic;

namespace Tools
{
/// <summary>Counts words.</summary>
public class WordCounter
{
private readonly Dictionary<string, int> counts = new Dictionary<string, int>();

public int Total()
{
int sum = 0;
foreach (var pair in counts)
{
sum += pair.Value;
}
return sum;
}

  public void Add(string word, bool ignoreCase)
  {
      if (ignoreCase)
      word = word.ToLowerInvariant();
      if (counts.ContainsKey(word)) {
      counts[word]++;
      } else {
      counts.Add(word, 1);
      }
      try
      {
	Log(word);
      }
      catch (Exception ex)
      {
      Console.WriteLine(ex.Message);   
      }
  }

public string Describe(int count)
{
if (count == 0) return "none";
else if (count < 10)
return "few";
else
return "many";
}
}
}
