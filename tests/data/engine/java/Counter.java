package demo;
import java.util.List;
/* A counter */
public final class Counter {
    private int count = 0; // starts at zero
    public void add(String s) { if (s != null) this.count++; System.out.println("it's \"" + s + '\''); }
}
