package com.tovrenta.marbleglen.jvmtest;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.HashMap;
import java.util.Map;

/** Loads one host variant's classes from a folder and counts how often each class is asked for. */
public final class CountingClassLoader extends URLClassLoader {
    private final Map<String, Integer> loads = new HashMap<>();

    private CountingClassLoader(URL folder) {
        super(new URL[] {folder}, CountingClassLoader.class.getClassLoader());
    }

    public static CountingClassLoader of(String folder) throws MalformedURLException {
        return new CountingClassLoader(new File(folder).toURI().toURL());
    }

    @Override
    public Class<?> loadClass(String name) throws ClassNotFoundException {
        synchronized (loads) {
            loads.merge(name, 1, Integer::sum);
        }
        return super.loadClass(name);
    }

    public int loads(String name) {
        synchronized (loads) {
            return loads.getOrDefault(name, 0);
        }
    }
}
