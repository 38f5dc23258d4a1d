// The save record's classes as the managed runtime declares them, and a small driver around the runtime's
// own binary formatter:
//   mono Velmorand.exe write <record.txt> <save.data>   builds the record described in record.txt and
//                                                        serialises it into save.data
//   mono Velmorand.exe read <save.data> <record.txt>    deserialises save.data and describes what it read
//   mono Velmorand.exe shapes <shapes.data> -           writes a fixed object using the formatter's other
//                                                        record kinds (primitive, string and object arrays,
//                                                        core-library generic lists, shared objects)
//   mono Velmorand.exe shapes-read <shapes.data> <text> deserialises such an object and describes it
// The description has one line per value (see Describe); texts travel as the hex of their UTF-8 bytes and
// doubles as their 64 bits, so nothing is lost or rounded on the way.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class GameData
{
    [Serializable]
    public struct SquaddieCardData
    {
        public int level;
        public int experience;
        public string id;
    }

    [Serializable]
    public struct CostumeData
    {
        public int id;
        public bool purchased;
    }

    [Serializable]
    public struct PerksData
    {
        public int id;
        public int level;
    }

    public string version;
    public int hardCurrency;
    public int softCurrency;
    public SquaddieCardData[] squaddieCardData;
    public CostumeData[] costumeData;
    public PerksData[] perksData;
    public BattlePassSave battlePassSave;
}

[Serializable]
public class BattlePassSave
{
    [Serializable]
    public struct BattlePassItemSave
    {
        public bool isCollected;
    }

    [Serializable]
    public struct BattlePassStepSave
    {
        public BattlePassItemSave freeItemSave;
        public BattlePassItemSave premiumItemSave;
    }

    public int progress;
    public int previousProgress;
    public int level;
    public bool isPremium;
    public double previousDateInMilliseconds;
    public List<BattlePassStepSave> battlePassStepSaves;
}

[Serializable]
public class InteropNode
{
    public string name;
    public InteropNode next;
}

[Serializable]
public class InteropShapes
{
    public int[] numbers;
    public double[] ratios;
    public byte[] raw;
    public bool[] flags;
    public string[] names;
    public object[] boxes;
    public List<int> counts;
    public List<string> labels;
    public InteropNode[] nodes;
    public InteropNode shared;
    public char letter;
    public decimal price;
    public DateTime when;
    public TimeSpan span;
    public long big;
    public ulong huge;
    public float single;
    public short small;
    public sbyte tiny;

    public static InteropShapes Make()
    {
        var s = new InteropShapes();
        s.numbers = new[] { 0, -1, int.MaxValue, int.MinValue, 42 };
        s.ratios = new[] { 0.5, -1e300, double.Epsilon };
        s.raw = new byte[] { 0, 255, 7 };
        s.flags = new[] { true, false, true };
        string shared = "shared";
        s.names = new[] { shared, null, null, null, "\u00e9t\u00e9", shared, null };
        var a = new InteropNode { name = "a" };
        var b = new InteropNode { name = "b", next = a };
        a.next = b;  // a cycle
        s.boxes = new object[] { 7, shared, null, null, a, 2.5, 'x', s.numbers };
        s.counts = new List<int> { 3, 1, 4, 1, 5 };
        s.labels = new List<string> { "one", null, shared };
        s.nodes = new[] { a, b, null, a };
        s.shared = b;
        s.letter = '\u4e2d';
        s.price = -12.50m;
        s.when = new DateTime(2025, 6, 30, 12, 0, 0, DateTimeKind.Utc);
        s.span = TimeSpan.FromMinutes(-90);
        s.big = long.MinValue;
        s.huge = ulong.MaxValue;
        s.single = -0.25f;
        s.small = -300;
        s.tiny = -3;
        return s;
    }

    // Every value, with the sharing: an object met again is named by the order it was first met in.
    public string Describe()
    {
        var seen = new List<object>();
        var sb = new StringBuilder();
        Action<object> value = null;
        value = v =>
        {
            if (v == null) { sb.Append("null "); return; }
            int index = seen.FindIndex(o => ReferenceEquals(o, v));
            if (index >= 0 && !(v is ValueType)) { sb.Append("@" + index + " "); return; }
            if (!(v is ValueType)) seen.Add(v);
            var node = v as InteropNode;
            if (node != null)
            {
                sb.Append("node{");
                value(node.name);
                value(node.next);
                sb.Append("} ");
                return;
            }
            var array = v as Array;
            if (array != null)
            {
                sb.Append(v.GetType().Name + "[");
                foreach (object item in array) value(item);
                sb.Append("] ");
                return;
            }
            var text = v as string;
            if (text != null) { sb.Append(SaveRecordPeer.Hex(text) + " "); return; }
            if (v is double) { sb.Append("d" + BitConverter.DoubleToInt64Bits((double)v).ToString("x") + " "); return; }
            if (v is float) { sb.Append("f" + BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0) + " "); return; }
            if (v is DateTime) { sb.Append("t" + ((DateTime)v).ToBinary() + " "); return; }
            if (v is char) { sb.Append("c" + (int)(char)v + " "); return; }
            sb.Append(v.GetType().Name + ":" + Convert.ToString(v, CultureInfo.InvariantCulture) + " ");
        };
        foreach (object v in new object[] { numbers, ratios, raw, flags, names, boxes }) value(v);
        sb.Append("counts ");
        value(counts == null ? null : counts.ToArray());
        sb.Append("labels ");
        value(labels == null ? null : labels.ToArray());
        foreach (object v in new object[] { nodes, shared, letter, price, when, span, big, huge, single, small, tiny })
            value(v);
        return sb.ToString().TrimEnd() + "\n";
    }
}

public static class SaveRecordPeer
{
    internal static string Hex(string text)
    {
        if (text == null) return "null";
        var sb = new StringBuilder("x");
        foreach (byte b in Encoding.UTF8.GetBytes(text)) sb.Append(b.ToString("x2"));
        return sb.ToString();
    }

    static string Unhex(string token)
    {
        if (token == "null") return null;
        var bytes = new byte[(token.Length - 1) / 2];
        for (int i = 0; i < bytes.Length; ++i)
            bytes[i] = byte.Parse(token.Substring(1 + 2 * i, 2), NumberStyles.HexNumber);
        return Encoding.UTF8.GetString(bytes);
    }

    static string Flag(bool value) { return value ? "1" : "0"; }
    static string Int(int value) { return value.ToString(CultureInfo.InvariantCulture); }
    static string Count(Array array) { return array == null ? "null" : Int(array.Length); }

    static string Describe(GameData g)
    {
        var lines = new List<string>();
        lines.Add("version " + Hex(g.version));
        lines.Add("hardCurrency " + Int(g.hardCurrency));
        lines.Add("softCurrency " + Int(g.softCurrency));
        lines.Add("squaddieCardData " + Count(g.squaddieCardData));
        if (g.squaddieCardData != null)
            foreach (var c in g.squaddieCardData)
                lines.Add("card " + Int(c.level) + " " + Int(c.experience) + " " + Hex(c.id));
        lines.Add("costumeData " + Count(g.costumeData));
        if (g.costumeData != null)
            foreach (var c in g.costumeData) lines.Add("costume " + Int(c.id) + " " + Flag(c.purchased));
        lines.Add("perksData " + Count(g.perksData));
        if (g.perksData != null)
            foreach (var p in g.perksData) lines.Add("perk " + Int(p.id) + " " + Int(p.level));
        var pass = g.battlePassSave;
        if (pass == null)
        {
            lines.Add("battlePassSave null");
        }
        else
        {
            long bits = BitConverter.DoubleToInt64Bits(pass.previousDateInMilliseconds);
            lines.Add("battlePassSave " + Int(pass.progress) + " " + Int(pass.previousProgress) + " " +
                      Int(pass.level) + " " + Flag(pass.isPremium) + " " + bits.ToString("x16"));
            var steps = pass.battlePassStepSaves;
            lines.Add("steps " + (steps == null ? "null" : Int(steps.Count)));
            if (steps != null)
                foreach (var s in steps)
                    lines.Add("step " + Flag(s.freeItemSave.isCollected) + " " + Flag(s.premiumItemSave.isCollected));
        }
        return string.Join("\n", lines) + "\n";
    }

    // Reads the lines Describe writes.
    class Lines
    {
        readonly string[] lines;
        int next;
        public Lines(string text) { lines = text.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries); }
        public string[] Take(string key)
        {
            string[] parts = lines[next++].Split(' ');
            if (parts[0] != key) throw new FormatException("expected '" + key + "', found '" + parts[0] + "'");
            return parts;
        }
    }

    static int ParseInt(string s) { return int.Parse(s, CultureInfo.InvariantCulture); }

    // A counted array of entries (or null), one line each.
    static T[] Entries<T>(Lines input, string key, string entry, Func<string[], T> make)
    {
        string count = input.Take(key)[1];
        if (count == "null") return null;
        var entries = new T[ParseInt(count)];
        for (int i = 0; i < entries.Length; ++i) entries[i] = make(input.Take(entry));
        return entries;
    }

    static GameData Build(string text)
    {
        var input = new Lines(text);
        var g = new GameData();
        g.version = Unhex(input.Take("version")[1]);
        g.hardCurrency = ParseInt(input.Take("hardCurrency")[1]);
        g.softCurrency = ParseInt(input.Take("softCurrency")[1]);
        g.squaddieCardData = Entries(input, "squaddieCardData", "card", p => new GameData.SquaddieCardData {
            level = ParseInt(p[1]), experience = ParseInt(p[2]), id = Unhex(p[3]) });
        g.costumeData = Entries(input, "costumeData", "costume", p => new GameData.CostumeData {
            id = ParseInt(p[1]), purchased = p[2] == "1" });
        g.perksData = Entries(input, "perksData", "perk", p => new GameData.PerksData {
            id = ParseInt(p[1]), level = ParseInt(p[2]) });
        string[] pass = input.Take("battlePassSave");
        if (pass[1] != "null")
        {
            var save = new BattlePassSave();
            save.progress = ParseInt(pass[1]);
            save.previousProgress = ParseInt(pass[2]);
            save.level = ParseInt(pass[3]);
            save.isPremium = pass[4] == "1";
            save.previousDateInMilliseconds =
                BitConverter.Int64BitsToDouble(long.Parse(pass[5], NumberStyles.HexNumber));
            string steps = input.Take("steps")[1];
            if (steps != "null")
            {
                // Added one by one, as the game fills it: the list's capacity runs ahead of its count.
                save.battlePassStepSaves = new List<BattlePassSave.BattlePassStepSave>();
                for (int i = ParseInt(steps); i > 0; --i)
                {
                    string[] p = input.Take("step");
                    var step = new BattlePassSave.BattlePassStepSave();
                    step.freeItemSave.isCollected = p[1] == "1";
                    step.premiumItemSave.isCollected = p[2] == "1";
                    save.battlePassStepSaves.Add(step);
                }
            }
            g.battlePassSave = save;
        }
        return g;
    }

    public static int Main(string[] args)
    {
        var modes = new[] { "write", "read", "shapes", "shapes-read" };
        if (args.Length != 3 || Array.IndexOf(modes, args[0]) < 0)
        {
            Console.Error.WriteLine("usage: write <record.txt> <save.data> | read <save.data> <record.txt> | " +
                                    "shapes <shapes.data> <shapes.txt> | shapes-read <shapes.data> <shapes.txt>");
            return 2;
        }
        var formatter = new BinaryFormatter();
        if (args[0] == "shapes")
        {
            var shapes = InteropShapes.Make();
            using (var stream = File.Create(args[1])) formatter.Serialize(stream, shapes);
            File.WriteAllText(args[2], shapes.Describe(), new UTF8Encoding(false));
        }
        else if (args[0] == "shapes-read")
        {
            object top;
            using (var stream = File.OpenRead(args[1])) top = formatter.Deserialize(stream);
            File.WriteAllText(args[2], ((InteropShapes)top).Describe(), new UTF8Encoding(false));
        }
        else if (args[0] == "write")
        {
            GameData g = Build(File.ReadAllText(args[1], Encoding.UTF8));
            using (var stream = File.Create(args[2])) formatter.Serialize(stream, g);
        }
        else
        {
            object top;
            using (var stream = File.OpenRead(args[1])) top = formatter.Deserialize(stream);
            var g = top as GameData;
            if (g == null) throw new InvalidDataException("the top object is " + top.GetType().FullName);
            File.WriteAllText(args[2], Describe(g), new UTF8Encoding(false));
        }
        return 0;
    }
}
