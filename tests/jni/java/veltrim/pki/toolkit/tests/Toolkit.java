package veltrim.pki.toolkit.tests;

import java.util.ArrayList;
import java.util.List;
import veltrim.pki.toolkit.testpkiToolkit;

/** The example's class, which also remembers the order of its callbacks. */
class Toolkit extends testpkiToolkit {
    final List<String> callbacks = new ArrayList<>();

    @Override
    protected void receive(String callback, byte[] value) {
        callbacks.add(callback);
        super.receive(callback, value);
    }

    /** Calls back nothing after the callback of this name, which throws. */
    static Toolkit throwingAt(String failing) {
        return new Toolkit() {
            @Override
            protected void receive(String callback, byte[] value) {
                super.receive(callback, value);
                if (callback.equals(failing)) throw new IllegalStateException("from " + callback);
            }
        };
    }
}
