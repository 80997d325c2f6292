package com.tovrenta.marbleglen.jvmtest;

import java.util.ArrayList;
import java.util.List;

/** Every call the game made into the test host's classes, in order, with the thread it came on. */
public final class HostCalls {
    /** One call: "Class.method(arg, ...)" with the class's simple name. */
    public static final class Call {
        public final String name;
        public final String[] args;
        public final Thread thread;

        Call(String name, String[] args, Thread thread) {
            this.name = name;
            this.args = args;
            this.thread = thread;
        }

        @Override
        public String toString() {
            return name + "(" + String.join(", ", args) + ")";
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    private HostCalls() {}

    public static synchronized void record(String name, String... args) {
        calls.add(new Call(name, args, Thread.currentThread()));
    }

    public static synchronized List<Call> all() {
        return new ArrayList<>(calls);
    }

    public static synchronized List<Call> since(int mark) {
        return new ArrayList<>(calls.subList(mark, calls.size()));
    }

    public static synchronized int count() {
        return calls.size();
    }

    public static synchronized void clear() {
        calls.clear();
    }

    // For the native test, which reads the calls back through JNI.
    public static synchronized String describe(int i) {
        return calls.get(i).toString();
    }

    public static synchronized String arg(int i, int k) {
        return calls.get(i).args[k];
    }
}
